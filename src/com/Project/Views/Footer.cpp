#include "com/Project/Views/Footer.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Project/Views/Activite.h"
#include "platform/Events.h"
#include "platform/Stage.h"
#include "platform/Unicode.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr double kBoxW = 280, kBoxH = 60;

std::uint32_t bulletColor(int result) {
    switch (result) {
    case 0:
        return 0xFF0000;
    case 1:
        return 0x00FF00;
    case 2:
        return 0xFFA800;
    default:
        return 0xFFFFFF;
    }
}
} // namespace

Activite* Footer::host() const {
    for (platform::Node* n = parent(); n; n = n->parent())
        if (auto* a = dynamic_cast<Activite*>(n)) return a;
    return nullptr;
}

void Footer::onAddedToStage() {
    if (_built) return;
    _built = true;
    setTouchLayer(true);
    Ratio = App::getInstance() ? App::getInstance()->RatioBar : 1;
    auto& fonts = FontManager::getInstance();

    fd = std::make_shared<platform::Node>();
    addChild(fd);
    platform::TextFormat counter{FontManager::SegoeUI, 36, 0xFFFFFF};
    _tfNumQuest = fonts.getTextFieldTF("Question", -1, -1, &counter, false);
    _tfNumQuest->setName("numQuestion");
    _tfNumQuest->setScale(Ratio);
    _tfNumQuest->setX(15 * Ratio);
    addChild(_tfNumQuest);

    McScore = std::make_shared<platform::Node>();
    McScore->graphics().beginFill(0x404040);
    McScore->graphics().drawRect(0, 0, kBoxW, kBoxH);
    McScore->graphics().endFill();
    platform::TextFormat score{FontManager::SegoeUI, 30, 0xB2B2B2};
    _tfScore = fonts.getTextFieldTF("Score\u00A0: ", -1, -1, &score, false);
    _tfScore->setName("score");
    _tfScore->setVisible(false);
    McScore->addChild(_tfScore);
    _spBullets = std::make_shared<platform::Node>();
    McScore->addChild(_spBullets);
    McScore->setScale(Ratio);
    addChild(McScore);

    BtCmd = std::make_shared<ViewBtCmd>();
    BtCmd->setScale(Ratio);
    addChild(BtCmd);
    BtCmd->Active();
    // With no control in the keyboard's ring, Enter and Space press the command button.
    if (stage()) stage()->focusRing().setDefaultButton(BtCmd);
    ScrollInActif();
    // The enter key in an answer box validates, as a release of "Valider" does, when the button
    // would take one.
    _enterListener = listenStage(platform::events::KEY_DOWN, [this](platform::Event& e) {
        Activite* a = host();
        auto* field = stage() ? dynamic_cast<platform::TextField*>(stage()->focus().get()) : nullptr;
        if (static_cast<platform::Key>(e.key) != platform::Key::Enter || !a ||
            a->Phase != CyclePhase::Question || !field || field->type() != platform::FieldType::Input ||
            !_releaseListener.active() || !BtCmd->active())
            return;
        onRelease();
    });
    Resize();
}

void Footer::SetNoQuest(int index) {
    _noQuestion = index + 1;
    Activite* a = host();
    int total = a ? static_cast<int>(a->_maxQuestions.size()) : 0;
    std::string text = "Q : " + std::to_string(_noQuestion) + "/" + std::to_string(total);
    _tfNumQuest->setText(text);
    int n = _tfNumQuest->length();
    int tail = total <= 9 ? 2 : 3;
    platform::TextFormat grey;
    grey.color = 0x666666;
    grey.bold = false;
    _tfNumQuest->setTextFormat(grey, std::max(0, n - tail), n);
    Resize();
}

std::string Footer::FormatScore(double score) {
    char buf[64];
    if (score == std::floor(score) && std::abs(score) < 1e15)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(score));
    else
        std::snprintf(buf, sizeof buf, "%.15g", score);
    std::string s = buf;
    if (auto dot = s.find('.'); dot != std::string::npos) s[dot] = ',';
    return s;
}

void Footer::SetScore(double score, bool visible) {
    _tfScore->setVisible(visible);
    Activite* a = host();
    std::string number = FormatScore(score);
    std::string text = "Score\u00A0: " + number + "/" + std::to_string(a ? a->GetIdCurrentQuestion() + 1 : 0);
    _tfScore->setText(text);
    platform::TextFormat white;
    white.color = 0xFFFFFF;
    int begin = static_cast<int>(platform::Unicode::length("Score\u00A0: "));
    _tfScore->setTextFormat(white, begin, begin + static_cast<int>(platform::Unicode::length(number)));
    _tfScore->setX(kBoxW - 20 - _tfScore->width());
    _tfScore->setY(0);
    DrawBullets();
}

double Footer::reach() const {
    return barHeight() + ViewBtCmd::kHeight * Ratio;
}

void Footer::DrawBullets() {
    Activite* a = host();
    auto& g = _spBullets->graphics();
    g.clear();
    if (a) {
        for (std::size_t i = 0; i < a->_maxQuestions.size(); ++i) {
            g.beginFill(bulletColor(a->_maxQuestions[i]));
            g.drawCircle(20.0 * static_cast<double>(i), 0, 3);
            g.endFill();
        }
    }
    _spBullets->setX(kBoxW - 20 - _spBullets->width());
    _spBullets->setY(_tfScore->y() + _tfScore->height() + 5);
}

void Footer::ScrollActif() {
    _releaseListener.reset();
    _liftListener.reset();
}

void Footer::ScrollInActif() {
    if (_releaseListener.active() || !BtCmd) return;
    platform::Stage* s = stage();
    if (s && s->pointerIsDown()) {
        // The scroll ended while the finger is still down (it left the content): the button
        // listens again only once that finger is lifted, so that lifting it over the button is
        // not taken for a release.
        if (!_liftListener.active())
            _liftListener = listenStage(platform::events::MOUSE_UP, [this](platform::Event&) {
                _liftListener.reset();
                ScrollInActif();
            });
        return;
    }
    _releaseListener = BtCmd->listen(ViewBtCmd::EVENT_RELEASE, [this](platform::Event&) { onRelease(); });
}

void Footer::onRelease() {
    Activite* a = host();
    if (!a) return;
    switch (a->Phase) {
    case CyclePhase::Question:
        a->ShowCorrection();
        if (a->isLastQuestion()) a->SetPhase(CyclePhase::EndGame);
        BtCmd->ChgEtat("Suite");
        break;
    case CyclePhase::Correction:
        BtCmd->ChgEtat("Valider");
        a->NextQuestion();
        break;
    case CyclePhase::EndGame:
        a->ShowResume();
        BtCmd->ChgEtat("Menu");
        a->SetPhase(CyclePhase::GoMenu);
        break;
    case CyclePhase::GoMenu:
        a->GoMenu(); // the screen is left: nothing of this footer may be touched afterwards
        break;
    case CyclePhase::None:
        break;
    }
}

void Footer::Resize() {
    if (!_built || !stage()) return;
    double W = stage()->stageWidth(), H = stage()->stageHeight();
    double barH = barHeight();
    fd->graphics().redrawRect(0, 0, W, barH, 0xB2B2B2);
    fd->setY(H - barH);
    _tfNumQuest->setY(H - barH + (barH - _tfNumQuest->height()) / 2);
    // The box's own size: what it holds may reach beyond it.
    McScore->setPosition(W - kBoxW * Ratio, H - kBoxH * Ratio);
    BtCmd->setPosition(W / 2, H - barH);
}

void Footer::destructeur() {
    ScrollActif();
    if (BtCmd) BtCmd->destructeur();
    removeChildren();
    removeAllEventListeners();
}
