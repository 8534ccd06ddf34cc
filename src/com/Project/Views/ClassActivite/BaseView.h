#pragma once

#include "com/Project/Views/ClassActivite/ConsigneBlock.h"
#include "com/Project/Views/ClassActivite/ExerciseHost.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/TapGesture.h"
#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/system/Random.h"
#include "platform/text/TextField.h"

#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The base of every exercise kind, and the operations every kind offers its host: questions one
// after the other, their correction, the summary, the scrolling hooks and the layout.
//
// The base runs each operation and asks the kind only for what is its own:
//   NextQuestion   clears the view, adds the question's instruction, then BuildQuestion()
//   ShowCorrection switches the controls off, Grade(), the smiley, the host's updateScore,
//                  then BuildCorrection()
//   ShowResume     clears the view and shows the summary (which stores the score string)
//   Resize         the instruction, then LayoutQuestion(), the smiley, LayoutCorrection(),
//                  the summary and the backdrop
//   ScrollActif / ScrollInActif switch the controls the kind registered with AddControl (back on
//                  only while the host's phase is Question)
// Every operation that shows something lays the view out again and calls the host's
// UpadteScroll().
class BaseView : public platform::Node {
  public:
    static constexpr const char* EVENT_READY = "EVENT_READY";

    // How a kind picks the instruction shown above a question.
    enum class Consignes { ByIdentifier, Whole };

    BaseView(std::shared_ptr<pugi::xml_document> xml, Consignes consignes);
    // How far down the backdrop reaches, three MargeV below the bottom of the child drawn last,
    // or of the lowest child: for the kinds whose last children, such as a hidden marker or a
    // tile under the finger, may stand anywhere.
    enum class BackdropRule { LastChild, LowestChild };
    BaseView(std::shared_ptr<pugi::xml_document> xml, Consignes consignes, BackdropRule backdrop)
        : BaseView(std::move(xml), consignes) {
        backdropRule = backdrop;
    }

    // The host, given before the view is added to the stage.
    void SetHost(ExerciseHost* host) { _host = host; }

    // --- what every kind offers its host ---
    int GetNbQuestion() const { return static_cast<int>(TabQuestion.size()); }
    void NextQuestion(int index);
    void ShowCorrection();
    void ShowResume();
    void ScrollActif();
    void ScrollInActif();
    void Resize(double width, double height);
    virtual void destructeur();
    // The height of the content, which decides whether it scrolls.
    double GetHeight() const;
    // For the kinds where the learner types: the accepted answers of one of the question's
    // answer boxes. Nothing for any other node.
    virtual std::optional<std::vector<std::string>> TypedAnswersOf(const platform::Node* box) const {
        (void)box;
        return std::nullopt;
    }
    // Gives question `index` (in the play order, the one shown) its own right answer, as the
    // learner would give it, from what the kind reads in the file; false for a kind that knows
    // no right answer. For the content check, which grades it with the kind's own grading, and
    // for the tests that play rules.
    virtual bool GiveRightAnswer(int index) {
        (void)index;
        return false;
    }
    // Whether an answer left as question `index` shows it is right for the kind.
    virtual bool EmptyAnswerIsRight(int index) const {
        (void)index;
        return false;
    }
    // What the correction shows, in the view's space: from the smiley's top down to the end of
    // what follows it. Nothing before a correction.
    std::optional<platform::Rect> CorrectionArea() const;
    // The question's control that stands highest (the instruction's own toggle aside), in the
    // view's space: what must be on the screen when a question starts. Nothing without controls.
    std::optional<platform::Rect> FirstControlBox() const;
    // The width the view lays itself out within, as its host last gave it.
    double AvailableWidth() const { return largeurMax; }
    // How far, on the stage, the finger may go between a press and a lift that make a tap.
    double TapSlop() const { return TapGesture::kTapSlop * Ratio; }
    double GetRatio() const { return Ratio; }
    ExerciseHost* host() const { return _host; }
    // Lays the view out again at the size its host last gave, after a change within a question.
    void Relayout() { Resize(largeurMax, hauteurMax); }

    // --- helpers shared by the kinds ---
    // The instruction block: a small square and the text beside it.
    std::shared_ptr<ConsigneBlock> GetConsigne(const std::string& text);
    // A new smiley for a result: 1 right, 0 wrong, 2 partly right.
    std::shared_ptr<platform::Artwork> AddSmiley(int result);
    // The correction's field, named "correction", scaled and added: what LayoutCorrection places.
    void AddCorrectionField(std::shared_ptr<platform::TextField> field);
    // The correction's field made of one text in the correction's green, centred when the field
    // is centred on the stage.
    void AddCorrectionText(const std::string& text);
    // Shows the summary and stores the rule's score string.
    void TxtResume();

    template <class T> static std::vector<T> MelangeTab(const std::vector<T>& list) {
        std::vector<T> copy = list, out;
        while (!copy.empty()) {
            auto i = static_cast<std::size_t>(platform::Random::next() * static_cast<double>(copy.size()));
            if (i >= copy.size()) i = copy.size() - 1;
            out.push_back(copy[i]);
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return out;
    }
    template <class T> static void removeFromTab(const T& value, std::vector<T>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == value) {
                list.erase(it);
                return;
            }
    }
    template <class T>
    static std::optional<std::size_t> GetPosInArray(const T& value, const std::vector<T>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == value) return i;
        return std::nullopt;
    }
    // The text without the plain spaces at its ends (no-break spaces, tabs and breaks stay).
    static std::string trim(const std::string& text);
    // A question's result from its parts, as Grade returns it: 1 (right) when all of them are
    // right, else 0 (wrong) when none is, else 2 (partly right).
    static int ResultOf(bool allRight, std::size_t right);
    // The first character in upper case, all the others in lower case.
    static std::string CapitalizeFirstLetter(const std::string& text);

    std::shared_ptr<platform::TextField> TfResume;
    // The base's own margin, not scaled, used by GetHeight().
    static constexpr double kMargeV = 25;

    // The exercise file's questions in the order they are asked.
    const std::vector<pugi::xml_node>& questions() const { return TabQuestion; }
    bool shuffled() const { return RandomQuestion; }
    Consignes consignes() const { return _consignes; }
    // Reads a whole number the way the file's identifiers are read: 0 when it is not a number.
    static int ReadId(const char* text);
    // The instruction of a question: chosen by its identifier, or the file's only one.
    std::string ConsigneOf(const pugi::xml_node& question) const;

  protected:
    // --- what each kind writes ---
    // Adds the question's own nodes below the instruction and registers its controls.
    virtual void BuildQuestion(const pugi::xml_node& question) = 0;
    // Grades the answer, marking what the learner got wrong: 1 right, 0 wrong, 2 partly right.
    virtual int Grade() = 0;
    // Adds what the correction shows below the smiley (often TFReponse).
    virtual void BuildCorrection() = 0;
    // Places the question's own nodes from posY down, moving posY past them.
    virtual void LayoutQuestion() = 0;
    // Places the correction below the smiley, from posY: by default TFReponse, as
    // correctionPlacement says.
    virtual void LayoutCorrection();
    // Forgets the kind's own references to the nodes of the question (the base removes them).
    virtual void ClearQuestion() {}

    // Where the correction field goes.
    enum class CorrectionPlacement {
        // as wide as the stage less one MargeV on each side, centred on the stage
        CentredOnStage,
        // from x = MargeH, as wide as the available width less MargeH
        FromLeftMargin,
    };

    // A control of the question, switched off while the content scrolls and at the correction.
    void AddControl(std::function<void(bool on)> setActive);
    template <class C> void AddControl(const std::shared_ptr<C>& control) {
        std::weak_ptr<C> weak = control;
        AddControl([weak](bool on) {
            if (auto c = weak.lock()) on ? c->Active() : c->UnActive();
        });
    }
    // A control of the question at the view's scale: added, switched on and registered.
    template <class C> void AddQuestionControl(const std::shared_ptr<C>& control) {
        control->setScale(Ratio);
        addChild(control);
        control->Active();
        AddControl(control);
    }
    // An input field, which simply stops taking the pointer.
    void AddInputControl(const std::shared_ptr<platform::TextField>& box);
    void SetControlsActive(bool on);

    // The least width of a control's touch area on this stage (24 CSS pixels), for the flows
    // that keep room between controls side by side; 0 off the stage.
    double LeastTouch() const;
    // Places the nodes where a flow of their units puts them, the least touch width of this stage
    // kept between controls, and moves posY past the flow: each node at scaleOf(i) (Ratio when
    // none is given) times the flow's own scale, which draws a row too wide for the line smaller.
    template <class N>
    void FlowRows(const std::vector<std::shared_ptr<N>>& nodes, const std::vector<FlowUnit>& units,
                  FlowSettings rows, const std::function<double(std::size_t)>& scaleOf = {}) {
        rows.leastTouch = LeastTouch();
        const FlowLayout flow = SentenceFlow::Layout(units, rows);
        for (std::size_t i = 0; i < nodes.size() && i < flow.positions.size(); ++i) {
            nodes[i]->setPosition(flow.positions[i].x, flow.positions[i].y);
            nodes[i]->setScale((scaleOf ? scaleOf(i) : Ratio) * flow.scales[i]);
        }
        posY = static_cast<int>(flow.bottom);
    }
    // Adds to posY, dropping the fraction of what is added.
    void AddToPosY(double v) { posY += static_cast<int>(v); }
    double stageWidth() const;
    // The width on the stage of the instruction's text, as the last layout made it.
    double ConsigneTextWidth() const { return _consigneTextWidth; }
    std::shared_ptr<platform::TextField> ConsigneField() const;

    std::shared_ptr<pugi::xml_document> _xml;
    Consignes _consignes;
    double Ratio = 1;
    double MargeV = 25;
    double MargeH = 25;
    bool RandomQuestion = true;
    std::vector<pugi::xml_node> TabConsigne;
    std::vector<pugi::xml_node> TabQuestion;
    std::shared_ptr<ConsigneBlock> spConsigne;
    std::shared_ptr<platform::Artwork> Smiley;
    std::shared_ptr<platform::TextField> TFReponse;
    double largeurMax = 0;
    double hauteurMax = 0;
    int posY = 0;
    CorrectionPlacement correctionPlacement = CorrectionPlacement::FromLeftMargin;
    BackdropRule backdropRule = BackdropRule::LastChild;

  private:
    void onAddedToStage() override;
    // Removes everything shown and forgets it.
    void ClearAll();
    void LayoutResume();
    // The instruction (given a room of that many of its units, 0 for none), the question and the
    // correction, from the top.
    void LayoutAll(double consigneRoom);
    void DrawBackdrop();
    // The bottom of the lowest child, in the view's space.
    double LowestBottom() const;

    ExerciseHost* _host = nullptr;
    std::vector<std::function<void(bool)>> _controls;
    double _consigneTextWidth = 0;
    // The size at which the instruction's folding was decided for the question shown, and the
    // room it was given (0: whole).
    platform::Size _foldDecided{-1, -1};
    double _consigneRoom = 0;
    // The content's height at the end of the last layout.
    double _laidOutHeight = -1;
    bool _ready = false;
};
