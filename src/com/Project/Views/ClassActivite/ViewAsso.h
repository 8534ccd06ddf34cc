#pragma once

#include "com/Project/Outils/ViewBtEtiqAsso.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/TapGesture.h"
#include "com/Project/Views/KindPieces/TileSelection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Matching by lines: propositions on the left, answers on the right, both shuffled; the learner
// draws a straight line with the finger from an item to an item of the other column. Lines can be
// taken back. All propositions matched right is right, some is partly right, none is wrong. The
// correction draws every right pairing as a thick green line under the learner's lines, of which
// the wrong ones turn red.
//
// The same lines are made by taps. A tap is a press and a lift on the same item with the finger
// never TapSlop() away from where it pressed; anything more is a drag, which works as ever.
//   chosen   tap on                              result
//   none     an item I                           I's line taken back (as any press on it); I chosen
//   I        I                                   none chosen
//   I        another item J of I's column        J's line taken back; J chosen
//   I        an item J of the other column       a line between I and J if J has none (if it has
//                                                one, none is made, as for a drag); none chosen
//   I        anything else                       none chosen (a tap on a line still takes it back)
//   any      a drag, the correction              none chosen
// No scroll lock is held while an item is merely chosen.
class ViewAsso : public BaseView {
  public:
    using Label = std::shared_ptr<ViewBtEtiqAsso>;

    // A line, always from a proposition to an answer, in its colour and thickness (before the
    // scale), drawn from anchor to anchor.
    class Trait : public platform::Node {
      public:
        Trait(Label start, Label end, std::uint32_t color, double taille)
            : ObjStart(std::move(start)), ObjEnd(std::move(end)), ObjColor(color), ObjTaille(taille) {}
        std::string className() const override { return "Trait"; }
        Label ObjStart, ObjEnd;
        std::uint32_t ObjColor;
        double ObjTaille;
        bool right() const { return ObjStart->IdRep() == ObjEnd->Id(); }
    };

    // What a column's items need, in their own units: the widest one on one line, and the widest
    // word of them all whole.
    struct ColumnNeed {
        double oneLine = 0, widestWord = 0;
    };
    // How the two columns share a width: each its items on one line when both fit, the room left
    // shared alike; otherwise in proportion to what they need on one line, but never narrower
    // than their widest word while both words fit; when they do not, the narrower word stands
    // whole (up to half the width) and the other column takes the rest.
    static std::pair<double, double> ShareColumns(double total, ColumnNeed left, ColumnNeed right);

    explicit ViewAsso(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewAsso"; }

    const std::vector<Label>& propositions() const { return TabEltProp; }
    const std::vector<Label>& answers() const { return TabEltRep; }
    const std::vector<std::shared_ptr<Trait>>& lines() const { return TabTrait; }
    bool drawing() const { return _drawing; }
    // The item chosen by a tap, or nullptr.
    const Label& chosen() const { return _choice.chosen(); }
    // Joins two items as a drawn line would (for tests and the content check).
    void Join(const Label& proposition, const Label& answer);

    bool GiveRightAnswer(int index) override;

  protected:
    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override {}
    void LayoutQuestion() override;
    void LayoutCorrection() override {}
    void ClearQuestion() override;

  private:
    void StartDraw(const Label& item);
    void Draw();
    void StopDraw(platform::Point stagePoint);
    void EndDraw();
    // The pressed item's line, kept at the press, goes now that the press is not a tap.
    void TakeBackKeptLine();
    // Takes back the item's line at a press, remembering it until the gesture ends.
    void TakeBackLineOf(const Label& item);
    // A tap on an item of the other column than the chosen one: the line between them, unless
    // the tapped item has one already.
    void JoinChosen(const Label& chosen, platform::Point stagePoint);
    void addTrait(const Label& start, const Label& end, std::uint32_t color, double taille);
    void DeleteTrait(const Trait* line);
    void DeleteTraitForNew(const ViewBtEtiqAsso* item);
    void updateTrait(Trait& line) const;
    platform::Point AnchorOf(const ViewBtEtiqAsso& item) const;

    std::vector<Label> TabEltProp, TabEltRep;
    std::vector<std::shared_ptr<Trait>> TabTrait;
    Label CurrentProp, CurrentRep;
    std::shared_ptr<platform::Node> TempLine;
    bool _drawing = false;
    bool _corrected = false;
    // The item of the press being drawn from, the finger's way since, and whether its line was
    // kept at the press: a press on an item of the other column than the chosen one may be the
    // tap that ends the pairing, which must not take the item's line back.
    Label _pressed;
    FingerTravel _travel;
    bool _lineKept = false;
    // The line the press under way took back.
    std::optional<std::pair<Label, Label>> _takenBack;
    TileSelection<Label> _choice;
    std::vector<platform::Subscription> _signals;
    platform::Subscription _frames, _lift, _moves, _cancel;
};
