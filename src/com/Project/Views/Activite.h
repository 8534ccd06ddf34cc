#pragma once

#include "com/Project/Views/Screen.h"

// The activity screen of one rule of the current theme.
class Activite : public Screen {
  public:
    explicit Activite(int idRegle) : _idRegle(idRegle) {}
    std::string className() const override { return "Activite"; }
    void Resize() override;
    void destructeur() override;
    int idRegle() const { return _idRegle; }

  private:
    int _idRegle;
};
