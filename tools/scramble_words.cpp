// scramble_words <data folder>
//
// Scrambles a level author's plain word files in place, in
// <data folder>/Resources/Level_<0..59>/text/<1..20>.txt. Running it again on
// the same folder turns the files back into plain text for editing.
//
// Exit code: 0 when every file was rewritten, 1 when a file could not be read
// or written (the message names it; the files before it are rewritten, the
// rest untouched), 2 on bad usage.

#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "board/StartOperation.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {
void Usage(std::ostream& out) {
  out << "usage: scramble_words <data folder>\n"
         "Scrambles (or, run again, unscrambles) every word file\n"
         "<data folder>/Resources/Level_<0..59>/text/<1..20>.txt in place.\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Usage(std::cout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    Usage(std::cerr);
    return 2;
  }
  std::string dataFolder = argv[1];
  while (dataFolder.size() > 1 && dataFolder.back() == '/') dataFolder.pop_back();
  // A mistyped folder would otherwise pass quietly with nothing done.
  if (!platform::Files::DirectoryExists(dataFolder)) {
    std::cerr << "scramble_words: no such folder: " << dataFolder << "\n";
    return 2;
  }

  // The tool runs without an engine, under a context of its own.
  platform::FreshServices context;
  context.services().setApp(std::make_shared<platform::DesktopAppServices>("org.picwords.game", dataFolder));
  // Every line, the "done" of each folder included: it is how the author
  // sees how far the run got.
  platform::Log::EchoFrom(platform::LogLevel::Debug);
  StartOperation operation;
  return operation.StartCoding() ? 0 : 1;
}
