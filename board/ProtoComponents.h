#pragma once
// The component of every board tile, letter tile or picture tile: which word
// it belongs to, its place in that word, its kind and selection, and the
// parts of the tile that the board recolours and relabels.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

class ProtoComponents : public platform::Component {
 public:
  platform::Object* tileBut = nullptr;  // the tile object itself
  int index = -1;                           // word index
  int hintindex = -1;                       // position of a letter tile's piece in its word
  platform::Outline* border = nullptr;
  platform::Image* fullImage = nullptr;     // fill of a letter tile, picture of a picture tile
  platform::Label* textBut = nullptr;       // letters
  platform::Label* poriadokText = nullptr;  // order label
  bool click = false;                       // a letter tile is selected
  std::string type;                         // "text" or "image"
  std::vector<std::string> nameAnim;        // [0] leaving clip, [1] shuffle clip

  // Animation events of the tile's clips.
  void Close();       // hides the tile
  void SET_ACTIVE();  // destroys the tile
};
