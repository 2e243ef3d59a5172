// Writes the save file over and over, with a different record each time,
// until it is killed. Used by the crash-safety test, which kills it at random
// moments and then reads what it left.
//
// progress_writer_child <persistent folder> <first step>
// Writes one byte to standard output after its first write.

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app.h"
#include "tests/progress/child/record_for.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::Services::current().setApp(std::make_shared<platform::DesktopAppServices>("org.picwords.game", "", argv[1]));
  int step = std::atoi(argv[2]);
  RecordFor(step).ValueSave();
  if (::write(STDOUT_FILENO, "w", 1) != 1) return 3;
  for (;;) RecordFor(++step).ValueSave();
}
