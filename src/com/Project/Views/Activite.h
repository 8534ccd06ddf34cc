#pragma once

#include "com/Project/Views/Header.h"
#include "com/Project/Views/Screen.h"

#include <memory>

// The activity screen of one rule of the current theme. For now it shows the rule's header,
// whose home button leads back to the rule list; the exercise player comes next.
class Activite : public Screen {
  public:
    explicit Activite(int idRegle) : _idRegle(idRegle) {}
    std::string className() const override { return "Activite"; }
    void Resize() override;
    void destructeur() override;
    int idRegle() const { return _idRegle; }

  protected:
    void onAddedToStage() override;

  private:
    int _idRegle;
    std::shared_ptr<Header> McHeader;
    bool _built = false;
};
