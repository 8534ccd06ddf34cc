#include "com/Project/Views/ClassActivite/BaseView.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/LanguesManager.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Views/Activite.h"
#include "platform/ArtLibrary.h"
#include "platform/Stage.h"
#include "platform/Unicode.h"

#include <cctype>
#include <charconv>
#include <cmath>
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
    if (Activite* a = host()) Ratio = a->Ratio;
    MargeV *= Ratio;
    MargeH *= Ratio;
    dispatchEvent(EVENT_READY);
}

Activite* BaseView::host() const {
    for (platform::Node* n = parent(); n; n = n->parent())
        if (auto* a = dynamic_cast<Activite*>(n)) return a;
    return nullptr;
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
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return 0;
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

std::shared_ptr<platform::Node> BaseView::GetConsigne(const std::string& text) {
    auto block = std::make_shared<platform::Node>();
    block->graphics().beginFill(0xDF91ED);
    block->graphics().drawRect(5, 12, 19, 19);
    block->graphics().endFill();
    platform::TextFormat f{"SegoeUI", 28, 0x47728C};
    auto field = FontManager::getInstance().getTextFieldTF(text, 1000, -1, &f);
    field->setName("consigne");
    field->setX(30);
    block->addChild(field);
    return block;
}

std::shared_ptr<platform::Artwork> BaseView::AddSmiley(int result) {
    const char* name = result == 1 ? "simleyGood" : result == 2 ? "simleyMiddle" : "simleyBad";
    return platform::ArtLibrary::instance().create(name);
}

void BaseView::TxtResume() {
    Activite* a = host();
    if (!a) return;
    char score[64];
    std::snprintf(score, sizeof score, "%lld/%d", static_cast<long long>(std::llround(a->GetScore())),
                  a->GetIdCurrentQuestion() + 1);
    auto& texts = LanguesManager::getInstance();
    std::string html =
        texts.getTextById("ID2").value_or("") + "<br>" + texts.getTextById("ID3").value_or("") + " " + score;
    platform::TextFormat f{"SegoeUI", 36, 0x47728C};
    f.align = platform::Align::Center;
    TfResume = FontManager::getInstance().getTextFieldTF(html, 1000, -1, &f);
    TfResume->setName("resume");
    addChild(TfResume);
    if (App* app = App::getInstance())
        ScoreManager::getInstance().SetScore(app->GetCurrentIdTheme(), a->GetIdRegle(), score);
}

void BaseView::LayoutResume() {
    if (!TfResume) return;
    TfResume->setScale(Ratio);
    TfResume->setWidth(largeurMax - TfResume->x());
    TfResume->setX((stageWidth() - TfResume->width()) / 2);
    TfResume->setY(hauteurMax / 3);
}

double BaseView::GetHeight() const {
    if (TfResume) return height();
    double bottom = 0;
    for (const auto& c : children())
        bottom = std::max(bottom, c->getBounds(this).bottom());
    double ratio = Ratio;
    return bottom + 3 * kMargeV * ratio;
}

void BaseView::DrawBackdrop(double bottom) {
    graphics().redrawRect(0, 0, stageWidth(), TfResume ? hauteurMax : bottom, 0xFFFFFF, 0.01);
}

std::string BaseView::trim(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::string BaseView::CapitalizeFirstLetter(const std::string& text) {
    std::u32string t = platform::Unicode::toU32(text);
    if (t.empty()) return {};
    std::string first = platform::Unicode::toUtf8(std::u32string_view(t).substr(0, 1));
    std::string rest = platform::Unicode::toUtf8(std::u32string_view(t).substr(1));
    return platform::Unicode::toUpper(first) + platform::Unicode::toLower(rest);
}

void BaseView::destructeur() {
    removeChildren();
    graphics().clear();
    TfResume.reset();
    spConsigne.reset();
    Smiley.reset();
}
