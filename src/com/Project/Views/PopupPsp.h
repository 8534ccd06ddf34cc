#pragma once

#include "com/Project/Views/PopupBody.h"
#include "lib/ui/scroll/mobile/ScrollController.h"
#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <memory>
#include <string>

// The about panel laid over the theme menu: a title band reading "En Savoir plus" with a close
// button, and a body holding the presentation of the app and two buttons that open the pages of
// the companion booklets in the browser (PopupBody). The stage behind it is dimmed and out of
// reach. On a low stage the booklets stand beside the text, and a body still taller than the
// stage scrolls under the band.
class PopupPsp : public platform::Node {
  public:
    static constexpr const char* EVENT_CLOSE = "EVENT_CLOSE";
    using Settings = PopupBody::Settings;

    ~PopupPsp() override;
    std::string className() const override { return "PopupPsp"; }
    void Resize();
    double scalePopup() const { return ScalePopup; }
    const std::shared_ptr<PopupBody>& body() const { return McContent; }
    // Whether the booklets stand beside the text, and whether the body scrolls, at the last layout.
    bool beside() const { return _beside; }
    ScrollController* scrollController() const { return McScrollBar.get(); }

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    // The scales of the body's parts for a body of that width: its text at a readable size, its
    // booklets large enough for their labels where the width allows.
    PopupBody::Scales BodyScales(double width, bool beside) const;
    void DetachScroll();

    std::shared_ptr<platform::Artwork> McClose;
    double Ratio = 1;
    double MargeH = 25;
    double MargeV = 25;
    double ScalePopup = 1;
    static constexpr double WidthOrig = 852;
    std::shared_ptr<platform::Node> Mc;
    std::shared_ptr<PopupBody> McContent;
    std::shared_ptr<platform::Node> McHeader;
    std::shared_ptr<platform::TextField> _tfTitle;
    std::unique_ptr<ScrollController> McScrollBar;
    bool _beside = false;
    bool _built = false;
};
