#include "screens/DoNotDelete.h"

void DoNotDelete::Start() { gameObject()->KeepOnLoad(); }
