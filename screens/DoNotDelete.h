#pragma once
// Keeps its object alive across screen loads, from its start on. Every load
// of the screen that holds one keeps one more: it does not look for an
// earlier copy.

#include "platform/engine.h"

class DoNotDelete : public platform::Component {
 public:
  void Start() override;
};
