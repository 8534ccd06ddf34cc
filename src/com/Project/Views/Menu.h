#pragma once

#include "com/Project/Views/Screen.h"

class Menu : public Screen {
  public:
    std::string className() const override { return "Menu"; }
    void Resize() override;
    void destructeur() override;
};
