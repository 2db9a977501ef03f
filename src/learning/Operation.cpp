/*
 * Turns the settings' four operation flags into one Operation, and maps operations to record names
 * and board symbols. OperationFromName searches through OperationName, so the spelling of each
 * name is kept in one place.
 */
#include "learning/Operation.h"

#include "settings/GlobalVariables.h"

namespace ss {

std::optional<Operation> ChosenOperation() {
  // The first flag set wins: with both opAdd and opSub on, the result is Add.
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
  // The match is exact, so "Add" or an empty name gives nullopt.
  return std::nullopt;
}

const char* OperationSymbol(Operation op) {
  switch (op) {
    case Operation::Add: return "+";
    case Operation::Sub: return "-";
    case Operation::Mul: return "\u00d7";
    case Operation::Div: return "\u00f7";
  }
  return "?";
}

}  // namespace ss
