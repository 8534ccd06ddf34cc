#pragma once

#include "com/Project/Views/Screen.h"
#include "platform/scene/Node.h"
#include "platform/scene/Timer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The root of the app's display tree. It starts the app (one second's wait, the interface scale,
// the content tables one after the other), owns the one current screen and replaces it on
// request, passes size changes on to it, and answers the phone's keys and activation.
class App : public platform::Node {
  public:
    // The least stage size, in units of the interface scale, the layout needs.
    static constexpr double kMinimumWidth = 485;
    static constexpr double kMinimumHeight = 600;
    App();
    ~App() override;
    std::string className() const override { return "App"; }

    // The root that screens, bars and exercise views reach.
    static App* getInstance();

    // Replaces the current screen by a fresh one: "Menu", "ssMenu", or "Activite" with the
    // rule's index within the current theme. Any other name leaves no screen.
    void ChangeView(const std::string& name, int param = 0);
    void SetCurrentIdTheme(int index) { currentIdTheme = index; }
    int GetCurrentIdTheme() const { return currentIdTheme; }
    const std::shared_ptr<Screen>& current() const { return Obj; }

    // The interface scale: stage height / 768 in landscape, / 1024 otherwise, at least 1.
    static double ComputeRatio(double stageWidth, double stageHeight);

    double RatioBar = 1;
    bool FirstLauch = true;

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    void init();
    void LoadLangues();
    void Close(platform::Event& e);
    // Goes back one screen, or closes the about popup; false where there is nothing to go back
    // from (the theme menu, no screen).
    bool GoBack();
    void resizeApp();
    void StartApp();
    // A table read at start-up: what signals it is loaded, and how its reading starts.
    struct TableLoad {
        platform::EventDispatcher* table;
        std::function<void()> start;
    };
    // Starts the loads from `i` one after the other, each once the one before has signalled,
    // then calls `done`.
    static void LoadInTurn(const std::shared_ptr<std::vector<TableLoad>>& loads, std::size_t i,
                           std::function<void()> done);

    std::shared_ptr<Screen> Obj;
    std::unique_ptr<platform::Timer> myTimer;
    int currentIdTheme = -1;
    bool started_ = false;
    std::vector<platform::Subscription> stageListeners_;
};
