#include "com/Project/Views/Activite.h"

void Activite::Resize() {}

void Activite::destructeur() {
    removeChildren();
    removeAllEventListeners();
}
