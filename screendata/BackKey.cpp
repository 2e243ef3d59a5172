/*
 * Attaches the back-key component to a screen's root, skipping a null root.
 */
#include "screendata/BackKey.h"

#include "screens/ApplicationExitAndroid.h"

namespace screens {
void AddBackKey(platform::Object* root) {
  if (root) root->AddComponent<ApplicationExitAndroid>();
}
}  // namespace screens
