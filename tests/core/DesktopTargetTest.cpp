/*
 * Checks DesktopTarget's two gates on text handed to the desktop: one for an absolute, normal file
 * path and one for an http or https web address. Each case pairs a text with whether it passes,
 * and the text is printed when a check fails.
 */
#include "core/DesktopTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace stormcrest::core {
namespace {

struct TargetCase {
    std::string text;
    bool accepted;
};

// The help page's path comes from the installation folder in the settings.
TEST(DesktopTargetTest, APathMustBeAbsoluteAndNormal) {
    // An accepted path starts with '/' and has no '.', '..' or empty segment, no trailing slash
    // and no line break. Spaces, quotes and a '-' after the slash still pass.
    for (const TargetCase& c : {
             TargetCase{"/opt/stormcrest/help/UserInterfaceSetupGuide.html", true},
             TargetCase{"/a b/it's \"here\".html", true},
             TargetCase{"/-n", true},
             TargetCase{"help/UserInterfaceSetupGuide.html", false},
             TargetCase{"-n/help/page.html", false},
             TargetCase{"--help", false},
             TargetCase{"/opt/../etc/passwd", false},
             TargetCase{"/opt/stormcrest/..", false},
             TargetCase{"/opt/./help/page.html", false},
             TargetCase{"/opt//help/page.html", false},
             TargetCase{"/opt/help/", false},
             TargetCase{"/", false},
             TargetCase{"", false},
             TargetCase{"https://example.org/help/page.html", false},
             TargetCase{"file:///opt/help/page.html", false},
             TargetCase{"/opt/help\n/page.html", false},
         }) {
        EXPECT_EQ(DesktopTarget::isNormalAbsolutePath(c.text), c.accepted) << c.text;
    }
}

// Only a web page may be opened where a web page belongs.
TEST(DesktopTargetTest, AWebAddressMustBeHttpOrHttpsWithAHost) {
    // An accepted address has the scheme http or https in either letter case, a host after "//",
    // nothing before the scheme, and no space or line break. Other schemes and bare host or path
    // text fail.
    for (const TargetCase& c : {
             TargetCase{"https://stormcrest.example.org/", true},
             TargetCase{"http://example.org/register?a=1&b=2", true},
             TargetCase{"HTTPS://example.org", true},
             TargetCase{"file:///etc/passwd", false},
             TargetCase{"javascript:alert(1)", false},
             TargetCase{"example.org/register", false},
             TargetCase{"/register.html", false},
             TargetCase{"-https://example.org/", false},
             TargetCase{"https:///etc/passwd", false},
             TargetCase{"https://", false},
             TargetCase{"ftp://example.org/", false},
             TargetCase{"https://example.org/ --help", false},
             TargetCase{"https://example.org/\n", false},
             TargetCase{"", false},
         }) {
        EXPECT_EQ(DesktopTarget::isWebAddress(c.text), c.accepted) << c.text;
    }
}

}  // namespace
}  // namespace stormcrest::core
