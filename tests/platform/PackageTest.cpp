#include "TestSupport.h"
#include "platform/scene/Events.h"
#include "platform/system/FileLoader.h"

#include <gtest/gtest.h>

using platform::Package;

TEST(Package, ResolvesOnlyPathsInsideRessources) {
    testing_support::TempPackage pkg;
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"Ressources/xml/menu.xml", true},
        {"Ressources/xml/Theme1/01_SA_N1.xml", true},
        {"Ressources/xml/../xml/menu.xml", false},
        {"Ressources/../secret.txt", false},
        {"../Ressources/xml/menu.xml", false},
        {"/etc/passwd", false},
        {"xml/menu.xml", false},
        {"Ressources/./xml/menu.xml", false},
        {"Ressources\\..\\x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Package::resolve(c.path).has_value(), c.ok) << c.path;
}

TEST(Package, LinkLeadingOutOfRessourcesIsRefused) {
    testing_support::TempPackage pkg;
    pkg.write("outside.txt", "secret");
    std::filesystem::create_directory_symlink(
        std::filesystem::path(pkg.root()), std::filesystem::path(pkg.root()) / "Ressources" / "xml" / "up");
    EXPECT_FALSE(Package::read("Ressources/xml/up/outside.txt").has_value());
}

TEST(FileLoader, CompletesOnALaterTurnWithTheText) {
    testing_support::TempPackage pkg;
    pkg.write("Ressources/xml/a.xml", "<a/>");
    platform::Runtime rt(10, 10, true);
    platform::FileLoader loader;
    std::string got;
    loader.addEventListener(platform::events::COMPLETE, [&](platform::Event&) { got = loader.data(); });
    loader.load("Ressources/xml/a.xml");
    EXPECT_EQ(got, "") << "never inside the call";
    rt.turn();
    EXPECT_EQ(got, "<a/>");
}

TEST(FileLoader, MissingOrRefusedFileGivesAnErrorAndATraceLine) {
    testing_support::TempPackage pkg;
    testing_support::TraceCatcher trace;
    platform::Runtime rt(10, 10, true);
    platform::FileLoader loader;
    std::vector<std::string> errors;
    loader.addEventListener(platform::events::IO_ERROR,
                            [&](platform::Event& e) { errors.push_back(e.text); });
    loader.addEventListener(platform::events::COMPLETE,
                            [&](platform::Event&) { errors.push_back("complete?"); });
    loader.load("Ressources/xml/none.xml");
    rt.turn();
    loader.load("Ressources/../../etc/passwd");
    rt.turn();
    EXPECT_EQ(errors, (std::vector<std::string>{"Ressources/xml/none.xml", "Ressources/../../etc/passwd"}));
    EXPECT_TRUE(trace.contains("cannot read Ressources/xml/none.xml"));
    EXPECT_TRUE(trace.contains("refused path outside"));
}

TEST(FileLoader, DestroyedBeforeCompletionSendsNothing) {
    testing_support::TempPackage pkg;
    pkg.write("Ressources/xml/a.xml", "<a/>");
    platform::Runtime rt(10, 10, true);
    int calls = 0;
    {
        platform::FileLoader loader;
        loader.addEventListener(platform::events::COMPLETE, [&](platform::Event&) { ++calls; });
        loader.load("Ressources/xml/a.xml");
    }
    rt.turn();
    EXPECT_EQ(calls, 0);
}

TEST(FileLoader, ALaterRequestReplacesTheOneUnderWay) {
    testing_support::TempPackage pkg;
    pkg.write("Ressources/xml/a.xml", "<a/>");
    pkg.write("Ressources/xml/b.xml", "<b/>");
    platform::Runtime rt(10, 10, true);
    platform::FileLoader loader;
    std::vector<std::string> got;
    loader.addEventListener(platform::events::COMPLETE,
                            [&](platform::Event&) { got.push_back(loader.data()); });
    loader.load("Ressources/xml/a.xml");
    loader.load("Ressources/xml/b.xml");
    rt.turn();
    rt.turn();
    EXPECT_EQ(got, (std::vector<std::string>{"<b/>"}));
    EXPECT_EQ(loader.url(), "Ressources/xml/b.xml");
}
