#pragma once
// The log as a test reads it: every test program keeps a journal of the
// newest log lines from before its first test (log_journal.cpp), so lines a
// test provokes are there whenever it looks.

#include <cstddef>

#include "platform/log.h"
#include "platform/logjournal.h"

namespace fixture {

// Room for any one test's lines, small enough that a test that logs without
// end shows it by losing its oldest lines.
constexpr std::size_t kJournalLines = 4096;

inline platform::LogJournal& Journal() { return platform::Log::KeepJournal(kJournalLines); }

}  // namespace fixture
