#pragma once

#include "platform/Artwork.h"
#include "platform/Node.h"
#include "platform/TextField.h"

#include <memory>
#include <string>

// The about panel laid over the theme menu: a title band reading "En Savoir plus" with a close
// button, and a body holding the presentation of the app and two buttons that open the pages of
// the companion booklets in the browser. The stage behind it is dimmed and out of reach.
class PopupPsp : public platform::Node {
  public:
    static constexpr const char* EVENT_CLOSE = "EVENT_CLOSE";

    // The web pages of the two companion booklets: the booklet of the same levels, and the one of
    // the next levels.
    struct Settings {
        static constexpr const char* URL_LIVRET_1 = "https://grammatica.example/livret-a1-a2";
        static constexpr const char* URL_LIVRET_2 = "https://grammatica.example/livret-a2-b1";
    };

    std::string className() const override { return "PopupPsp"; }
    void Resize();
    double scalePopup() const { return ScalePopup; }

  protected:
    void onAddedToStage() override;

  private:
    std::shared_ptr<platform::Node> linkButton(const char* part, const char* url);

    std::shared_ptr<platform::Artwork> McClose;
    double Ratio = 1;
    double MargeH = 25;
    double MargeV = 25;
    double ScalePopup = 1;
    static constexpr double WidthOrig = 852;
    std::shared_ptr<platform::Node> Mc;
    std::shared_ptr<platform::Artwork> McContent;
    std::shared_ptr<platform::Node> McHeader;
    std::shared_ptr<platform::TextField> _tfTitle;
    bool _built = false;
};
