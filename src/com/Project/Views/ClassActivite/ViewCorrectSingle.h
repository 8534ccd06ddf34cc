#pragma once

#include "com/Project/Outils/RadioGroup.h"
#include "com/Project/Views/ClassActivite/BaseView.h"

#include <string>
#include <vector>

// Pick the one item: a short set of words side by side, each with a radio mark; the item
// written "#item" is the right one. The answer is right or wrong.
class ViewCorrectSingle : public BaseView {
  public:
    struct Item {
        std::string text; // without its "#"
        bool isGood = false;
        bool operator==(const Item&) const = default;
    };
    static std::vector<Item> ItemsOf(const std::string& question);

    explicit ViewCorrectSingle(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewCorrectSingle"; }
    const std::vector<std::shared_ptr<ViewBtRadio>>& buttons() const { return TabBtRadio.buttons(); }

    bool GiveRightAnswer(int index) override;

  protected:
    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override;
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    RadioGroup TabBtRadio;
    std::vector<Item> TabTxtProp;
};
