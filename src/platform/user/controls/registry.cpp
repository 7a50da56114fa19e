/*
 * Registers the window classes of the controls, one call for each class.
 */
#include "platform/user/controls/controls.h"

namespace user {

void registerControlClasses() {
    registerStaticClass();
    registerButtonClass();
    registerEditClass();
    registerListBoxClass();
    registerScrollBarClass();
}

} // namespace user
