#include "learning/Operation.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Translate.h"
#include "settings/GlobalVariables.h"

namespace ss {

std::optional<Operation> ChosenOperation() {
  if (Globals::opAdd) return Operation::Add;
  if (Globals::opSub) return Operation::Sub;
  if (Globals::opMult) return Operation::Mul;
  if (Globals::opDiv) return Operation::Div;
  return std::nullopt;
}

const char* OperationName(Operation op) {
  switch (op) {
    case Operation::Add: return "add";
    case Operation::Sub: return "sub";
    case Operation::Mul: return "mul";
    case Operation::Div: return "div";
  }
  return "?";
}

std::optional<Operation> OperationFromName(std::string_view name) {
  for (Operation op : {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div})
    if (name == OperationName(op)) return op;
  return std::nullopt;
}

const char* OperationSymbol(Operation op) {
  switch (op) {
    case Operation::Add: return "+";
    case Operation::Sub: return "\u2212";
    // Translators: the sign for "times" that children write at school ("×" or "·"), alone.
    case Operation::Mul: return LocalSign(Mark("times sign (as in 3 × 4)"), "\u00d7");
    // Translators: the sign for "divided by" that children write at school ("÷" or ":"), alone.
    case Operation::Div: return LocalSign(Mark("divided-by sign (as in 12 ÷ 4)"), "\u00f7");
  }
  return "?";
}

}  // namespace ss
