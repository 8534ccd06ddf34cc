#pragma once

#include "platform/Artwork.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/TextField.h"

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

class Activite;

// The base of every exercise kind, and the operations every kind offers its host, the activity
// screen: questions one after the other, their correction, the summary, scrolling hooks and
// layout. The base reads the common frame of the exercise file (instructions, questions, the
// shuffle switch) and supplies the instruction block, the smileys, the summary, the content
// height and a few list and text helpers.
class BaseView : public platform::Node {
  public:
    static constexpr const char* EVENT_READY = "EVENT_READY";

    // How a kind picks the instruction shown above a question.
    enum class Consignes { ByIdentifier, Whole };

    BaseView(std::shared_ptr<pugi::xml_document> xml, Consignes consignes);

    // --- what every kind offers its host ---
    virtual int GetNbQuestion() const { return static_cast<int>(TabQuestion.size()); }
    virtual void NextQuestion(int index) = 0;
    virtual void ShowCorrection() = 0;
    virtual void ShowResume() = 0;
    virtual void ScrollActif() = 0;
    virtual void ScrollInActif() = 0;
    virtual void Resize(double width, double height) = 0;
    virtual void destructeur();
    // The height of the content, which decides whether it scrolls.
    double GetHeight() const;

    // --- helpers shared by the kinds ---
    // The instruction block: a small square and the text beside it.
    std::shared_ptr<platform::Node> GetConsigne(const std::string& text);
    // A new smiley for a result: 1 right, 0 wrong, 2 partly right.
    std::shared_ptr<platform::Artwork> AddSmiley(int result);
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
    // The first character in upper case, all the others in lower case.
    static std::string CapitalizeFirstLetter(const std::string& text);

    std::shared_ptr<platform::TextField> TfResume;
    // The base's own margin, not scaled, used by GetHeight().
    static constexpr double kMargeV = 25;

    // The exercise file's questions in the order they are asked, and its instructions.
    const std::vector<pugi::xml_node>& questions() const { return TabQuestion; }
    bool shuffled() const { return RandomQuestion; }

  protected:
    void onAddedToStage() override;
    // The activity hosting the view (through its content container), or nullptr.
    Activite* host() const;
    // The instruction of a question: chosen by its identifier, or the file's only one.
    std::string ConsigneOf(const pugi::xml_node& question) const;
    // Reads a whole number the way the file's identifiers are read: 0 when it is not a number.
    static int ReadId(const char* text);
    // The almost transparent backdrop that makes the whole area catch the finger.
    void DrawBackdrop(double bottom);
    // Lays out the summary field, when shown.
    void LayoutResume();
    double stageWidth() const;

    std::shared_ptr<pugi::xml_document> _xml;
    Consignes _consignes;
    double Ratio = 1;
    double MargeV = 25;
    double MargeH = 25;
    bool RandomQuestion = true;
    std::vector<pugi::xml_node> TabConsigne;
    std::vector<pugi::xml_node> TabQuestion;
    std::shared_ptr<platform::Node> spConsigne;
    std::shared_ptr<platform::Artwork> Smiley;
    double largeurMax = 0;
    double hauteurMax = 0;
    int posY = 0;

  private:
    bool _ready = false;
};
