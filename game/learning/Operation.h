#pragma once
// The four operations as the learning record names them: "add", "sub", "mul", "div" in files
// and on the command line, the board's symbols on screen.
#include <optional>
#include <string_view>

namespace ss {

enum class Operation { Add, Sub, Mul, Div };

/// The operation chosen for the current round (from the settings record); none before a choice.
std::optional<Operation> ChosenOperation();
/// "add", "sub", "mul" or "div".
const char* OperationName(Operation op);
std::optional<Operation> OperationFromName(std::string_view name);
/// "+", "−" (U+2212), and the signs for times and divided by that children write at school in
/// the player's language ("×" and "÷" in English, "·" and ":" in German), as the board shows them.
const char* OperationSymbol(Operation op);

}  // namespace ss
