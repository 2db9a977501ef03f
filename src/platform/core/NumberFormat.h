#pragma once
// Numbers and signs as the player's language writes them, chosen by each catalogue: the decimal
// separator ("7,1 s"), the signs children write at school for times and divided by (":" in
// German, Polish, Greek...), and a true minus sign (U+2212: the hyphen is much smaller than "+"
// and "="). What is spoken or stored keeps the plain digits; only what is shown goes through here.
#include <optional>
#include <string>
#include <string_view>

namespace ss {

/// The catalogue's sign for `key` (a text for the translators, which they translate to the sign
/// alone); `english` when the catalogue has none, or gives anything but a short sign (the pseudo
/// language brackets every text).
const char* LocalSign(const char* key, const char* english);

/// The decimal separator: "." in English, "," in most of the catalogues.
const char* DecimalSeparator();
/// `value` rounded to `digits` after the decimal separator, with a true minus sign.
std::string ShownDecimal(double value, int digits);
/// `n` with a true minus sign when it is negative.
std::string ShownNumber(long long n);
/// `digits` ("-3", as the board keeps its numbers) with a true minus sign.
std::string ShownNumber(const std::string& digits);
/// The whole number a label shows (a true minus sign or a hyphen before it); none when the text
/// is anything else.
std::optional<int> ReadShownNumber(std::string_view text);

}  // namespace ss
