#pragma once

#include "com/Project/Views/Screen.h"

class ssMenu : public Screen {
  public:
    std::string className() const override { return "ssMenu"; }
    void Resize() override;
    void destructeur() override;
};
