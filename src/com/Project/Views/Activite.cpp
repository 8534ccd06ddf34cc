#include "com/Project/Views/Activite.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/XmlFile.h"
#include "com/Project/Check/ContentLimits.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/ClassActivite/ExerciseKinds.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/system/Trace.h"

void Activite::onAddedToStage() {
    if (!BuildsNow()) return;
    MargeH = MargeV = 25 * Ratio;
    App* app = App::getInstance();
    int theme = app ? app->GetCurrentIdTheme() : 0;
    pugi::xml_node rule = StructureManager::getInstance().GetInfoRegle(theme, _idRegle);
    ClassnameAct = rule.attribute("classname").value();
    _ruleTitle = rule.attribute("title").value();
    std::string url =
        "Ressources/xml/Theme" + std::to_string(theme + 1) + "/" + rule.attribute("xml").value() + ".xml";
    // A file that is missing, unreadable, broken or outside the package's content (each traced)
    // leaves the screen without exercise, but with its way back.
    XmlFile::load(
        _loader, "Activite", url,
        [this](pugi::xml_document& doc) { onLoaded(std::make_shared<pugi::xml_document>(std::move(doc))); },
        [this] { showWithoutExercise(_ruleTitle); });
}

void Activite::onLoaded(std::shared_ptr<pugi::xml_document> doc) {
    ContentLimits::Apply(*doc, _loader.url(), ClassnameAct);
    _xml = doc;
    std::string title = doc->document_element().child("title").text().get();
    McHeader = std::make_shared<Header>("Activite", title);
    McFooter = std::make_shared<Footer>(*this);
    McContentAct = std::make_shared<platform::Node>();
    McContentAct->setTouchLayer(true);
    addChild(McContentAct);
    addChild(McHeader);
    addChild(McFooter);

    Mc = ExerciseKinds::create(ClassnameAct, _xml);
    if (!Mc) {
        platform::Trace::line("[Activite] no exercise kind named \"" + ClassnameAct + "\" for " +
                              _loader.url());
    } else if (Mc->GetNbQuestion() == 0) {
        // A file without questions cannot run the cycle: the screen stays without exercise.
        platform::Trace::line("[Activite] no question in " + _loader.url());
        Mc.reset();
    }
    if (Mc) {
        Mc->SetHost(this);
        Mc->addEventListener(BaseView::EVENT_READY, [this](platform::Event&) { NextQuestion(); });
        McContentAct->addChild(Mc);
        Mc->setY(McHeader->barHeight());
        McAccents = std::make_shared<AccentBar>(Ratio);
        McAccents->setVisible(false);
        addChild(McAccents);
        auto schedule = [this](platform::Event&) { ScheduleAccentBar(); };
        _focusIn = listenStage(platform::events::FOCUS_IN, schedule);
        _focusOut = listenStage(platform::events::FOCUS_OUT, schedule);
        _keyboard = listenStage(platform::events::KEYBOARD_CHANGE, schedule);
    }
    Resize();
}

void Activite::showWithoutExercise(const std::string& title) {
    if (McHeader) return;
    McHeader = std::make_shared<Header>("Activite", title);
    McFooter = std::make_shared<Footer>(*this);
    addChild(McHeader);
    addChild(McFooter);
    Resize();
}

std::string Activite::FormatTextPhono(const std::string& text) const {
    return FontManager::FormatTextPhono(text);
}

void Activite::NextQuestion() {
    if (!Mc) return;
    if (_maxQuestions.empty()) {
        _maxQuestions.assign(static_cast<std::size_t>(Mc->GetNbQuestion()), -1);
        McFooter->SetScore(0, false);
    }
    Phase = CyclePhase::Question;
    IdcurrentQuestion += 1;
    Mc->NextQuestion(IdcurrentQuestion);
    McFooter->SetNoQuest(IdcurrentQuestion);
    // The question starts with its first control on the screen, above the command button, even
    // when what comes before it is long. The first question is shown before the screen's first
    // layout: its control is brought into view once the content has its scrolling.
    _revealFirstControl = true;
    RevealFirstControl();
}

void Activite::RevealFirstControl() {
    // Not before the view has the width the screen gives it: the first question is laid out once
    // without it.
    if (!_revealFirstControl || !Mc || Mc->AvailableWidth() <= 0) return;
    // Once: content that fits needs nothing, and a later change of its height (a tile put in the
    // sentence) must not move it.
    _revealFirstControl = false;
    if (auto box = Mc->FirstControlBox(); box && McScrollBar) McScrollBar->reveal(*box, ButtonClearance());
}

void Activite::ShowCorrection() {
    if (!Mc) return;
    Phase = CyclePhase::Correction;
    _revealFirstControl = false;
    // The correction is laid out afresh; the content then glides from where the learner left it
    // to the smiley and the correction, above the command button.
    const platform::Point before = McScrollBar ? McScrollBar->scrollPosition() : platform::Point{0, 0};
    Mc->ShowCorrection();
    if (auto area = Mc->CorrectionArea(); area && McScrollBar) {
        McScrollBar->scrollTo(before);
        McScrollBar->reveal(*area, ButtonClearance() + MargeV / 2, true);
    }
    // The answers are in: no more typing.
    ScheduleAccentBar();
}

void Activite::ScheduleAccentBar() {
    if (!McAccents || _accentFrame.active()) return;
    _accentFrame = onFrame([this](platform::Event&) {
        _accentFrame.reset();
        UpdateAccentBar();
    });
}

double Activite::ContentBottom() const {
    const double H = stage() ? stage()->stageHeight() : 0;
    const double footerTop = H - (McFooter ? McFooter->barHeight() : 0);
    if (!McAccents || !McAccents->visible()) return footerTop;
    return McAccents->y();
}

void Activite::UpdateAccentBar() {
    platform::Stage* s = stage();
    if (!McAccents || !s || !Mc) return;
    platform::NodePtr focus = s->focus();
    std::optional<std::vector<std::string>> answers;
    if (Phase == CyclePhase::Question && focus && Mc->contains(focus.get()))
        answers = Mc->TypedAnswersOf(focus.get());
    McAccents->setVisible(answers.has_value());
    if (answers) McAccents->SetApostrophe(AccentBar::ApostropheFor(*answers));
    // Over the phone's keyboard when it shows, otherwise over the footer and its button.
    const double W = s->stageWidth(), H = s->stageHeight();
    const double footerTop = H - (McFooter ? McFooter->reach() : 0);
    const double bottom = std::min(footerTop, H - s->keyboardInset());
    McAccents->Layout(W);
    McAccents->setPosition(0, std::max(0.0, bottom - McAccents->Height()));

    // The content's space ends above the bar now: the scrolling is fitted to it, keeping where
    // it stands, and the focused box is brought above the bar.
    if (ContentBottom() != _scrollBottom) {
        const double headerH = McHeader ? McHeader->barHeight() : 0;
        if (McScrollBar && ContentScrolls())
            McScrollBar->setContainerViewport(platform::Rect{0, headerH, W, ContentBottom() - headerH}, true);
        else
            UpadteScroll();
        _scrollBottom = ContentBottom();
    }
    if (answers && McScrollBar) McScrollBar->bringIntoView(focus.get());
}

void Activite::updateScore(int result, double points) {
    _score += points;
    if (IdcurrentQuestion >= 0 && IdcurrentQuestion < static_cast<int>(_maxQuestions.size()))
        _maxQuestions[static_cast<std::size_t>(IdcurrentQuestion)] = result;
    McFooter->SetScore(_score);
}

bool Activite::isLastQuestion() const {
    return static_cast<int>(_maxQuestions.size()) == IdcurrentQuestion + 1;
}

void Activite::ShowResume() {
    if (Mc) Mc->ShowResume();
}

void Activite::StoreRuleScore(const std::string& score) {
    if (App* app = App::getInstance())
        ScoreManager::getInstance().SetScore(app->GetCurrentIdTheme(), _idRegle, score);
}

void Activite::GoMenu() {
    if (App* app = App::getInstance()) app->ChangeView("ssMenu");
}

void Activite::UpadteScroll() {
    if (ScrollIsActive && Mc && McFooter) {
        // Replacing the controller during a drag ends it: give the controls back.
        ScrollIsActive = false;
        Mc->ScrollInActif();
        McFooter->ScrollInActif();
    }
    DetachScroll(McScrollBar);
    if (!Mc || !stage() || !McHeader || !McFooter) return;
    double W = stage()->stageWidth();
    double headerH = McHeader->barHeight(), bottom = ContentBottom();
    _scrollBottom = bottom;
    if (ContentScrolls()) {
        McScrollBar = AttachScroll(
            Mc, McContentAct, platform::Rect{0, headerH, W, bottom - headerH},
            [this] {
                if (ScrollIsActive) return;
                ScrollIsActive = true;
                Mc->ScrollActif();
                McFooter->ScrollActif();
            },
            [this] {
                ScrollIsActive = false;
                Mc->ScrollInActif();
                McFooter->ScrollInActif();
            });
        FitContentRect();
    }
    RevealFirstControl();
}

void Activite::ContentResized() {
    if (_inLayout || _contentFrame.active()) return;
    // On the next frame with no finger on the screen: a tile picked up or dropped changes the
    // height in the middle of a gesture, which a new scrolling would end.
    _contentFrame = onFrame([this](platform::Event&) {
        if (stage() && stage()->pointerIsDown()) return;
        _contentFrame.reset();
        FitScrollToContent();
    });
}

void Activite::FitScrollToContent() {
    if (!Mc || !stage() || !McHeader || !McFooter) return;
    const bool scrolls = ContentScrolls();
    if (McScrollBar && scrolls) {
        // The window stays where the learner left it; the content's end moves with its height.
        McScrollBar->setContentRect(std::nullopt);
        FitContentRect();
    } else if (McScrollBar || scrolls) {
        // Content that now fits loses its scrolling; content that now reaches under the button
        // gets one, from the top where it stands.
        UpadteScroll();
    }
}

void Activite::FitContentRect() {
    // The end of the content can be scrolled above the command button, so that nothing stays
    // under it.
    if (const double clear = ButtonClearance(); clear > 0) {
        const platform::Rect c = McScrollBar->contentRect();
        McScrollBar->setContentRect(platform::Rect{c.x, c.y, c.w, c.h + clear});
    }
}

double Activite::ButtonClearance() const {
    // The accent bar stands above the button already.
    if (!McFooter || (McAccents && McAccents->visible())) return 0;
    return McFooter->reach() - McFooter->barHeight();
}

bool Activite::ContentScrolls() const {
    const double headerH = McHeader ? McHeader->barHeight() : 0;
    return Mc && Mc->GetHeight() - 2 * MargeV > ContentBottom() - ButtonClearance() - headerH - MargeV;
}

void Activite::LockScroll() {
    if (McScrollBar) McScrollBar->UnActiveScroll();
}

void Activite::UnLockScroll() {
    if (McScrollBar) McScrollBar->ActiveScroll();
}

void Activite::Resize() {
    if (!Built() || !stage()) return;
    double W = stage()->stageWidth(), H = stage()->stageHeight();
    graphics().redrawRect(0, 0, W, H, 0xFFFFFF);
    if (McHeader) McHeader->Resize();
    if (McFooter) McFooter->Resize();
    if (Mc && McHeader && McFooter) {
        // The bars may change height with the stage (a phone turned lying down takes lower ones).
        Mc->setY(McHeader->barHeight());
        _inLayout = true;
        Mc->Resize(W - MargeH, H - McHeader->barHeight() - McFooter->barHeight());
        _inLayout = false;
        UpadteScroll();
    }
    // The bar goes to its new place, and the focused box above it.
    ScheduleAccentBar();
}

void Activite::destructeur() {
    _focusIn.reset();
    _focusOut.reset();
    _keyboard.reset();
    _accentFrame.reset();
    _contentFrame.reset();
    DetachScroll(McScrollBar);
    _loader.removeAllEventListeners();
    if (McHeader) McHeader->destructeur();
    if (McFooter) McFooter->destructeur();
    if (Mc) {
        Mc->destructeur();
        Mc->removeChildren();
        Mc->SetHost(nullptr);
    }
    removeChildren();
    Mc.reset();
    removeAllEventListeners();
}
