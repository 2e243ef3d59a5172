/*
 * Marks its object at start to outlive screen loads.
 */
#include "screens/DoNotDelete.h"

void DoNotDelete::Start() { object()->KeepOnLoad(); }
