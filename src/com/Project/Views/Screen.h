#pragma once

#include "platform/Node.h"

// What the app root requires of each of its screens: to lay itself out again from the stage's
// current size, and to tear itself down before it is dropped.
class Screen : public platform::Node {
  public:
    virtual void Resize() = 0;
    virtual void destructeur() = 0;
};
