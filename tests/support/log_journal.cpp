#include "support/log_journal.h"

namespace {
// Kept before main, so that lines written while a fixture is built count too.
[[maybe_unused]] const bool kJournalKept = (fixture::Journal(), true);
}  // namespace
