#include "com/Project/Views/ssMenu.h"

void ssMenu::Resize() {}

void ssMenu::destructeur() {
    removeChildren();
    removeAllEventListeners();
}
