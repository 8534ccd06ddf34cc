#pragma once

#include "com/Project/Outils/RadioGroup.h"
#include "com/Project/Views/ClassActivite/BaseView.h"

#include <string>
#include <vector>

// What the two choice kinds share, in which the learner selects one of a question's choices by
// its radio mark: the choices shuffled, one radio button each (at most one selected), right when
// the selected one is a right one, and the correction showing the first right choice. A choice
// kind reads its choices from the file (ChoicesOf) and lays its buttons out.
class RadioChoiceView : public BaseView {
  public:
    struct Choice {
        std::string text;
        bool isGood = false;
        bool operator==(const Choice&) const = default;
    };

    const std::vector<std::shared_ptr<ViewBtRadio>>& buttons() const { return TabBtRadio.buttons(); }

    // Selects the right choices.
    bool GiveRightAnswer(int index) override;

  protected:
    // `buttonName` names the buttons in the display tree.
    RadioChoiceView(std::shared_ptr<pugi::xml_document> xml, const char* buttonName);

    // The question's choices in file order.
    virtual std::vector<Choice> ChoicesOf(const pugi::xml_node& question) const = 0;

    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override;
    void ClearQuestion() override;

  private:
    RadioGroup TabBtRadio;
    const char* _buttonName;
    std::vector<Choice> TabTxtProp;
};
