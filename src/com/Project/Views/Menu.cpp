#include "com/Project/Views/Menu.h"

void Menu::Resize() {}

void Menu::destructeur() {
    removeChildren();
    removeAllEventListeners();
}
