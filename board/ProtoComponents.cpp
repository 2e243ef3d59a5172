/*
 * Clip events acting on the tile object; a null tileBut makes them no-ops.
 */
#include "board/ProtoComponents.h"

void ProtoComponents::Close() {
  if (tileBut) tileBut->setShown(false);
}

void ProtoComponents::SET_ACTIVE() {
  if (tileBut) tileBut->Destroy();
}
