#pragma once
// The printable pages, drawn with cairo into a PDF: a child's one-page report and the class
// sheet. Every text goes through Tr() (the game's language, set before); states are told by
// shape as well as shade (an open square not yet, a half-filled one right but slow, a filled one
// fluent), so a page printed in grey reads the same.
#include <string>

#include "learning/ChildReport.h"
#include "learning/ClassSheet.h"

namespace ss {

enum class Paper { A4, Letter };

/// Empty on success, else why not (the file is written whole or not at all).
std::string WriteReportPdf(const ChildReport& report, const std::string& path, Paper paper);
/// One page per operation some child tried: children by facts, then the class's weakest facts.
std::string WriteClassSheetPdf(const ClassSheet& sheet, const std::string& path, Paper paper);

}  // namespace ss
