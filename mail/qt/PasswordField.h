#pragma once
// A password field's text taken out as a SecretText, the field emptied.
#include "platform/SecretText.h"

class QLineEdit;

namespace tolv {

SecretText TakePassword(QLineEdit& field);

}  // namespace tolv
