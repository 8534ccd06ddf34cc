#include "com/Project/Views/Footer.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/BarScale.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kBoxW = 280, kBoxH = 60;
// The compact form, in units of the bars' scale: the bar's height, and the command button's scale
// within it, which leaves a tenth of the bar above and below the button's drawn pill.
constexpr double kCompactBarH = 96, kCompactButton = 0.9;
// The pill of the button's artwork, from its origin: its half width, and its centre's height
// above the origin.
constexpr double kPillHalfW = 106, kPillCentre = 51;
// The room kept between the parts of the compact bar.
constexpr double kCompactGap = 15;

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

void Footer::onAddedToStage() {
    if (_built) return;
    _built = true;
    setTouchLayer(true);
    Ratio = _host.GetRatio();
    _scale = Ratio;
    _barHeight = 60 * Ratio;
    auto& fonts = FontManager::getInstance();

    fd = std::make_shared<platform::Node>();
    addChild(fd);
    platform::TextFormat counter{FontManager::SegoeUI, 36, 0xFFFFFF};
    _tfNumQuest = fonts.getTextFieldTF("Question", -1, -1, &counter, false);
    _tfNumQuest->setName("numQuestion");
    addChild(_tfNumQuest);

    McScore = std::make_shared<platform::Node>();
    platform::TextFormat score{FontManager::SegoeUI, 30, 0xB2B2B2};
    _tfScore = fonts.getTextFieldTF("Score\u00A0: ", -1, -1, &score, false);
    _tfScore->setName("score");
    _tfScore->setVisible(false);
    McScore->addChild(_tfScore);
    _spBullets = std::make_shared<platform::Node>();
    McScore->addChild(_spBullets);
    addChild(McScore);

    BtCmd = std::make_shared<ViewBtCmd>();
    addChild(BtCmd);
    BtCmd->Active();
    // With no control in the keyboard's ring, Enter and Space press the command button.
    if (stage()) stage()->focusRing().setDefaultButton(BtCmd);
    ScrollInActif();
    // The enter key in an answer box validates, as a release of "Valider" does, when the button
    // would take one.
    _enterListener = listenStage(platform::events::KEY_DOWN, [this](platform::Event& e) {
        auto* field = stage() ? dynamic_cast<platform::TextField*>(stage()->focus().get()) : nullptr;
        if (static_cast<platform::Key>(e.key) != platform::Key::Enter ||
            _host.GetPhase() != CyclePhase::Question || !field ||
            field->type() != platform::FieldType::Input || !_releaseListener.active() || !BtCmd->active())
            return;
        onRelease();
    });
    Resize();
}

void Footer::SetNoQuest(int index) {
    _noQuestion = index + 1;
    int total = static_cast<int>(_host.QuestionResults().size());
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
    std::string number = FormatScore(score);
    std::string text = "Score\u00A0: " + number + "/" + std::to_string(_host.GetIdCurrentQuestion() + 1);
    _tfScore->setText(text);
    platform::TextFormat white;
    white.color = 0xFFFFFF;
    int begin = static_cast<int>(platform::Unicode::length("Score\u00A0: "));
    _tfScore->setTextFormat(white, begin, begin + static_cast<int>(platform::Unicode::length(number)));
    _tfScore->setX(kBoxW - 20 - _tfScore->width());
    // In a higher box the score and its bullets stand in its middle.
    _tfScore->setY((_boxHeight - kBoxH) / 2);
    DrawBullets();
}

double Footer::reach() const {
    if (_compact) return barHeight();
    return barHeight() + ViewBtCmd::kHeight * _scale;
}

void Footer::DrawBullets() {
    auto& g = _spBullets->graphics();
    g.clear();
    const std::vector<int>& results = _host.QuestionResults();
    for (std::size_t i = 0; i < results.size(); ++i) {
        g.beginFill(bulletColor(results[i]));
        g.drawCircle(20.0 * static_cast<double>(i), 0, 3);
        g.endFill();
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
    switch (_host.GetPhase()) {
    case CyclePhase::Question:
        _host.ShowCorrection();
        if (_host.isLastQuestion()) _host.SetPhase(CyclePhase::EndGame);
        BtCmd->ChgEtat("Suite");
        break;
    case CyclePhase::Correction:
        BtCmd->ChgEtat("Valider");
        _host.NextQuestion();
        break;
    case CyclePhase::EndGame:
        _host.ShowResume();
        BtCmd->ChgEtat("Menu");
        _host.SetPhase(CyclePhase::GoMenu);
        break;
    case CyclePhase::GoMenu:
        _host.GoMenu(); // the screen is left: nothing of this footer may be touched afterwards
        break;
    case CyclePhase::None:
        break;
    }
}

void Footer::Resize() {
    if (!_built || !stage()) return;
    const double W = stage()->stageWidth(), H = stage()->stageHeight();
    _compact = BarScale::Compact(stage());
    _scale = BarScale::Of(Ratio, stage());
    _boxHeight = _compact ? kCompactBarH : kBoxH;
    _barHeight = _boxHeight * _scale;
    const double barTop = H - _barHeight;
    fd->graphics().redrawRect(0, 0, W, _barHeight, 0xB2B2B2);
    fd->setY(barTop);

    _tfNumQuest->setScale(_scale);
    _tfNumQuest->setX(15 * _scale);
    _tfNumQuest->setY(barTop + (_barHeight - _tfNumQuest->height()) / 2);

    // The box's own size: what it holds may reach beyond it.
    McScore->graphics().redrawRect(0, 0, kBoxW, _boxHeight, 0x404040);
    McScore->setScale(_scale);
    McScore->setPosition(W - kBoxW * _scale, barTop);
    _tfScore->setY((_boxHeight - kBoxH) / 2);
    DrawBullets();

    if (_compact) {
        // The button's pill in the middle of the bar's height.
        const double button = kCompactButton * _scale;
        BtCmd->setScale(button);
        BtCmd->setPosition(CompactButtonX(W), barTop + _barHeight / 2 + kPillCentre * button);
    } else {
        BtCmd->setScale(_scale);
        BtCmd->setPosition(W / 2, barTop);
    }
}

double Footer::CompactButtonX(double W) const {
    const double half = kPillHalfW * kCompactButton * _scale, gap = kCompactGap * _scale;
    const double from = _tfNumQuest->x() + _tfNumQuest->width() + gap + half;
    const double to = W - kBoxW * _scale - gap - half;
    if (from > to) return (from + to) / 2;
    return std::clamp(W / 2, from, to);
}

void Footer::destructeur() {
    ScrollActif();
    if (BtCmd) BtCmd->destructeur();
    removeChildren();
    removeAllEventListeners();
}
