#include "com/Project/Views/ClassActivite/BaseView.h"

#include "com/Outils/FontManager.h"
#include "com/Outils/LanguesManager.h"
#include "com/Project/Views/ClassActivite/ConsigneBlock.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Stage.h"
#include "platform/system/Numbers.h"
#include "platform/text/Unicode.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

BaseView::BaseView(std::shared_ptr<pugi::xml_document> xml, Consignes consignes)
    : _xml(std::move(xml)), _consignes(consignes) {
    pugi::xml_node root = _xml ? _xml->document_element() : pugi::xml_node();
    if (_consignes == Consignes::ByIdentifier)
        for (pugi::xml_node c : root.children("consigne"))
            TabConsigne.push_back(c);
    for (pugi::xml_node q : root.children("question"))
        TabQuestion.push_back(q);
    if (pugi::xml_node shuffle = root.child("QuestionAleatoire"))
        RandomQuestion = platform::Unicode::toLower(shuffle.text().get()) == "true";
    if (RandomQuestion) TabQuestion = MelangeTab(TabQuestion);
}

void BaseView::onAddedToStage() {
    // Ready once: the host builds the first question on this signal.
    if (_ready) return;
    _ready = true;
    if (_host) Ratio = _host->GetRatio();
    MargeV *= Ratio;
    MargeH *= Ratio;
    dispatchEvent(EVENT_READY);
}

// --- the contract ---

void BaseView::ClearAll() {
    ClearQuestion();
    removeChildren();
    _controls.clear();
    spConsigne.reset();
    _foldDecided = {-1, -1};
    _consigneRoom = 0;
    Smiley.reset();
    TFReponse.reset();
    TfResume.reset();
}

void BaseView::NextQuestion(int index) {
    ClearAll();
    if (index < 0 || index >= static_cast<int>(TabQuestion.size())) return;
    const pugi::xml_node& question = TabQuestion[static_cast<std::size_t>(index)];
    std::string consigne = ConsigneOf(question);
    spConsigne = GetConsigne(_host ? _host->FormatTextPhono(consigne) : consigne);
    spConsigne->setScale(Ratio);
    addChild(spConsigne);
    // Folded or unfolded by a tap: the question moves up or down under it.
    spConsigne->onToggle = [this] {
        Resize(largeurMax, hauteurMax);
        if (_host) _host->UpadteScroll();
    };
    AddControl([weak = std::weak_ptr<ConsigneBlock>(spConsigne)](bool on) {
        if (auto b = weak.lock()) b->SetActive(on);
    });
    BuildQuestion(question);
    Resize(largeurMax, hauteurMax);
    if (_host) _host->UpadteScroll();
}

void BaseView::ShowCorrection() {
    SetControlsActive(false);
    int result = Grade();
    Smiley = AddSmiley(result);
    if (_host) _host->updateScore(result, result == 1 ? 1 : 0);
    Smiley->setScale(Ratio);
    addChild(Smiley);
    BuildCorrection();
    Resize(largeurMax, hauteurMax);
    if (_host) _host->UpadteScroll();
}

void BaseView::ShowResume() {
    ClearAll();
    TxtResume();
    Resize(largeurMax, hauteurMax);
    if (_host) _host->UpadteScroll();
}

void BaseView::ScrollActif() {
    SetControlsActive(false);
}

void BaseView::ScrollInActif() {
    if (_host && _host->GetPhase() == CyclePhase::Question) SetControlsActive(true);
}

void BaseView::AddControl(std::function<void(bool)> setActive) {
    _controls.push_back(std::move(setActive));
}

void BaseView::AddInputControl(const std::shared_ptr<platform::TextField>& box) {
    std::weak_ptr<platform::TextField> weak = box;
    AddControl([weak](bool on) {
        if (auto b = weak.lock()) b->setMouseEnabled(on);
    });
}

void BaseView::SetControlsActive(bool on) {
    // A control may add or drop others when switched: go over a copy.
    auto controls = _controls;
    for (const auto& c : controls)
        c(on);
}

std::shared_ptr<platform::TextField> BaseView::ConsigneField() const {
    if (!spConsigne) return nullptr;
    return std::dynamic_pointer_cast<platform::TextField>(spConsigne->childByName("consigne"));
}

void BaseView::Resize(double width, double height) {
    largeurMax = width;
    hauteurMax = height;
    // A long instruction folds to a third of the room when, whole, it would push the question's
    // first control below what the screen shows above the command button. That is decided as the
    // question is first laid out at this size, not again at each tile the learner moves.
    if (spConsigne && height > 0 && (width != _foldDecided.w || height != _foldDecided.h)) {
        _foldDecided = {width, height};
        _consigneRoom = 0;
        LayoutAll(0);
        if (spConsigne->height() * Ratio > height / 3) {
            const auto first = FirstControlBox();
            const double shown = height - (_host ? _host->CoveredBottom() : 0);
            if (first && first->bottom() > shown) _consigneRoom = height / 3 / Ratio;
        }
    }
    LayoutAll(_consigneRoom);
    LayoutResume();
    DrawBackdrop();
    // A question that grows or shrinks while it is answered keeps its scrolling true.
    const double contentHeight = GetHeight();
    if (contentHeight != _laidOutHeight) {
        _laidOutHeight = contentHeight;
        if (_host && _host->GetPhase() == CyclePhase::Question) _host->ContentResized();
    }
}

void BaseView::LayoutAll(double consigneRoom) {
    posY = static_cast<int>(MargeV);
    if (spConsigne) {
        if (auto field = ConsigneField()) {
            field->setWidth(std::max(0.0, largeurMax / Ratio - 30));
            _consigneTextWidth = field->width() * Ratio;
        }
        spConsigne->Fit(consigneRoom);
        spConsigne->setPosition(0, posY);
        AddToPosY(spConsigne->height() + MargeV);
        LayoutQuestion();
    }
    if (Smiley) {
        Smiley->setPosition(stageWidth() / 2, posY + Smiley->height() / 2);
        AddToPosY(Smiley->height() + 2 * MargeV);
        LayoutCorrection();
    }
}

void BaseView::LayoutCorrection() {
    if (!TFReponse) return;
    double W = stageWidth();
    switch (correctionPlacement) {
    case CorrectionPlacement::CentredOnStage:
        TFReponse->setWidth(std::max(0.0, W - 2 * MargeV));
        TFReponse->setPosition((W - TFReponse->width()) / 2, posY);
        break;
    case CorrectionPlacement::FromLeftMargin:
        TFReponse->setWidth(std::max(0.0, largeurMax - MargeH));
        TFReponse->setPosition(MargeH, posY);
        break;
    }
    AddToPosY(TFReponse->height() + 2 * MargeV);
}

double BaseView::LeastTouch() const {
    return SentenceFlow::LeastTouchOn(stage());
}

double BaseView::stageWidth() const {
    return stage() ? stage()->stageWidth() : largeurMax;
}

int BaseView::ReadId(const char* text) {
    // The whole text must be a number (spaces around it aside); it is cut to a whole number.
    std::string_view s = text ? text : "";
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    if (!platform::Numbers::parseDouble(s, v) || !std::isfinite(v)) return 0;
    if (std::abs(v) >= 2147483648.0) return 0; // no instruction has such an identifier
    return static_cast<int>(std::trunc(v));
}

std::string BaseView::ConsigneOf(const pugi::xml_node& question) const {
    if (_consignes == Consignes::Whole) return _xml->document_element().child("consigne").text().get();
    int id = ReadId(question.attribute("consigneId").value());
    for (const pugi::xml_node& c : TabConsigne)
        if (ReadId(c.attribute("id").value()) == id) return c.text().get();
    return {};
}

std::shared_ptr<ConsigneBlock> BaseView::GetConsigne(const std::string& text) {
    // The toggle's words are the interface's own texts; a package that predates them gets the
    // same words.
    auto& texts = LanguesManager::getInstance();
    return std::make_shared<ConsigneBlock>(text, texts.getTextById("ID8").value_or("Lire la suite"),
                                           texts.getTextById("ID9").value_or("Réduire"));
}

std::shared_ptr<platform::Artwork> BaseView::AddSmiley(int result) {
    const char* name = result == 1 ? "simleyGood" : result == 2 ? "simleyMiddle" : "simleyBad";
    return platform::ArtLibrary::instance().create(name);
}

void BaseView::TxtResume() {
    ExerciseHost* a = _host;
    if (!a) return;
    char score[64];
    std::snprintf(score, sizeof score, "%lld/%d", static_cast<long long>(std::llround(a->GetScore())),
                  a->GetIdCurrentQuestion() + 1);
    auto& texts = LanguesManager::getInstance();
    std::string html =
        texts.getTextById("ID2").value_or("") + "<br>" + texts.getTextById("ID3").value_or("") + " " + score;
    platform::TextFormat f{FontManager::SegoeUI, 36, 0x47728C};
    f.align = platform::Align::Center;
    TfResume = FontManager::getInstance().getTextFieldTF(html, 1000, -1, &f);
    TfResume->setName("resume");
    addChild(TfResume);
    a->StoreRuleScore(score);
}

void BaseView::LayoutResume() {
    if (!TfResume) return;
    TfResume->setScale(Ratio);
    TfResume->setWidth(largeurMax - TfResume->x());
    TfResume->setX((stageWidth() - TfResume->width()) / 2);
    TfResume->setY(hauteurMax / 3);
}

double BaseView::LowestBottom() const {
    double bottom = 0;
    for (const auto& c : children())
        bottom = std::max(bottom, c->getBounds(this).bottom());
    return bottom;
}

std::optional<platform::Rect> BaseView::CorrectionArea() const {
    if (!Smiley || TfResume) return std::nullopt;
    const platform::Rect smiley = Smiley->getBounds(this);
    return platform::Rect{0, smiley.y, stageWidth(), std::max(smiley.h, LowestBottom() - smiley.y)};
}

std::optional<platform::Rect> BaseView::FirstControlBox() const {
    std::optional<platform::Rect> best;
    std::vector<const platform::Node*> stack;
    for (const auto& c : children())
        if (c != spConsigne) stack.push_back(c.get());
    while (!stack.empty()) {
        const platform::Node* n = stack.back();
        stack.pop_back();
        if (!n->visible()) continue;
        if (n->isControl()) {
            const platform::Rect b = n->getBounds(this);
            if (!best || b.y < best->y) best = b;
            continue;
        }
        for (const auto& c : n->children())
            stack.push_back(c.get());
    }
    return best;
}

double BaseView::GetHeight() const {
    if (TfResume) return height();
    return LowestBottom() + 3 * kMargeV * Ratio;
}

void BaseView::DrawBackdrop() {
    if (TfResume) {
        graphics().redrawRect(0, 0, stageWidth(), hauteurMax, 0xFFFFFF, 0.01);
        return;
    }
    double bottom = 0;
    if (backdropRule == BackdropRule::LowestChild)
        bottom = LowestBottom();
    else if (!children().empty())
        bottom = children().back()->getBounds(this).bottom();
    graphics().redrawRect(0, 0, stageWidth(), bottom + 3 * MargeV, 0xFFFFFF, 0.01);
}

int BaseView::ResultOf(bool allRight, std::size_t right) {
    if (allRight) return 1;
    return right == 0 ? 0 : 2;
}

std::string BaseView::trim(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::string BaseView::CapitalizeFirstLetter(const std::string& text) {
    return platform::Unicode::capitalized(text);
}

void BaseView::destructeur() {
    ClearAll();
    graphics().clear();
}

void BaseView::AddCorrectionField(std::shared_ptr<platform::TextField> field) {
    TFReponse = std::move(field);
    TFReponse->setName("correction");
    TFReponse->setScale(Ratio);
    addChild(TFReponse);
}

void BaseView::AddCorrectionText(const std::string& text) {
    platform::TextFormat green = ExerciseStyle::Text(ExerciseStyle::kCorrectionGreen);
    if (correctionPlacement == CorrectionPlacement::CentredOnStage) green.align = platform::Align::Center;
    AddCorrectionField(FontManager::getInstance().getTextFieldTF(text, 1000, -1, &green));
}
