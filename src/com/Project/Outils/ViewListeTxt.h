#pragma once

#include "com/Project/Outils/PressBinding.h"
#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A drop-down list standing in a sentence as one word: an optional text glued before it, the
// list (closed: a box with the current choice and a down arrow; open: the choices one per row
// under it), and a text glued after it. It knows the id of its right choice.
class ViewListeTxt : public platform::Node {
  public:
    static constexpr const char* EVENT_OPEN = "EVENT_OPEN";

    struct Choice {
        int id = 0;
        std::string value;
        bool operator==(const Choice&) const = default;
    };
    // Whoever owns the list gives it the choices of the group of its right id.
    class Owner {
      public:
        virtual ~Owner() = default;
        virtual std::vector<Choice> GetGroupById(int id) const = 0;
    };
    // A gap token "before#id#after": the texts around the list and the right id as written.
    // A token with a single "#" has no after-text; one without any is all before-text.
    struct Token {
        std::string before, juste, after;
        static Token Split(const std::string& token);
    };

    ViewListeTxt(const Owner& owner, const std::string& token, const platform::TextFormat& format);
    std::string className() const override { return "ViewListeTxt"; }

    void Active();
    void UnActive();
    void open();
    void close();
    bool isOpen() const { return _open; }

    int GetSelected() const { return _idSelected; }
    // Chooses the row of a choice as a tap on it would; nothing when no row has that id.
    void Select(int id);
    std::string GetJuste() const { return _Juste; }
    std::string GetTextAvant() const { return TxtAvant; }
    void SetColor(std::uint32_t rgb);
    void refreshBackground();

    // The rows, in shown order, each named with its choice's id.
    const std::vector<std::shared_ptr<platform::Node>>& rows() const { return TabLine; }
    std::shared_ptr<platform::TextField> shownChoice() const { return _tfResponse; }

  private:
    // The row a pressed node belongs to, or nullptr.
    std::shared_ptr<platform::Node> RowOf(const platform::Node* target) const;
    void Choose(const platform::Node& row);
    // Shows one box in McListe, the shown choice above it.
    void Show(const std::shared_ptr<platform::Node>& box);

    std::uint32_t _colorBackground1 = 0xFFFFFF;
    std::uint32_t _colorBackground2 = 0xE1E8EE;
    platform::TextFormat _textFormat;
    std::vector<Choice> _list;
    std::shared_ptr<platform::Node> _spContains_close = std::make_shared<platform::Node>();
    std::shared_ptr<platform::Node> _spContains_open = std::make_shared<platform::Node>();
    std::shared_ptr<platform::Artwork> _spArrow_off, _spArrow_on;
    int _idSelected = 0;
    std::shared_ptr<platform::TextField> _tfResponse;
    std::string _Juste;
    std::string TxtAvant, TxtApres;
    double DeltaX = 0;
    std::shared_ptr<platform::Node> McListe;
    std::vector<std::shared_ptr<platform::Node>> TabLine;
    bool _open = false;
    PressBinding _pressClosed{*_spContains_close}, _pressOpen{*_spContains_open};
};
