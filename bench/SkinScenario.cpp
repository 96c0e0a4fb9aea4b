// Figures of the skin engine on hostile skin files: the time to load a skin file of many
// sections, and the CPU a button with a very long caption costs at each repaint (a hover).
// Medians: these machines are shared and noisy. Arguments: sections (60000), runs (5).
#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "window/SkinButton.h"
#include "window/SkinData.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsSince(Clock::time_point began) {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

void writeManySections(const std::string& file, int sections) {
    std::ofstream out(file);
    for (int i = 0; i < sections; ++i) {
        out << "[element" << i << "]\nFill=#202020\nText=#c0c0c0\nRadius=3\n";
    }
}

void writeLongCaption(const std::string& file) {
    std::ofstream out(file);
    out << "[long]\nFill=#202020\nCaption=";
    for (int i = 0; i < 1024 * 1024 / 8; ++i) out << "Caption ";
    out << "\n";
}

void printFigure(const char* what, const std::vector<double>& values) {
    std::printf("%s: median %.1f ms (min %.1f, max %.1f, %zu runs)\n", what, median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()), values.size());
}

// A hover as the window sees it: the pointer enters, the button is painted, it leaves.
double hoverMilliseconds(window::SkinButton& button) {
    const auto began = Clock::now();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    button.grab();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    button.grab();
    return millisecondsSince(began);
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int sections = argc > 1 ? std::atoi(argv[1]) : 60000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const testsupport::TempFolder folder;

    const std::string many = (folder / "many.ini").string();
    writeManySections(many, sections);
    std::vector<double> loads;
    for (int run = 0; run < runs; ++run) {
        window::SkinData skin;
        const auto began = Clock::now();
        if (!skin.load(QString::fromStdString(many))) return 1;
        loads.push_back(millisecondsSince(began));
    }
    printFigure(("load of a skin file of " + std::to_string(sections) + " sections").c_str(),
                loads);

    const std::string caption = (folder / "caption.ini").string();
    writeLongCaption(caption);
    window::SkinData skin;
    if (!skin.load(QString::fromStdString(caption))) return 1;
    window::SkinButton button;
    button.setSkinData(&skin);
    button.setSkinElement(QStringLiteral("long"));
    button.resize(120, 40);
    std::vector<double> hovers;
    for (int run = 0; run < runs; ++run) hovers.push_back(hoverMilliseconds(button));
    printFigure("hover over a button with a 1 MB caption (two paints)", hovers);
    return 0;
}
