// Start-up: creates the six windows in their fixed order, lets every room register its commands,
// runs the main window's first show and brings it up. main() runs one Program; tests run one on a
// temporary program folder with the scripted dialog layer.
#pragma once

#include <QString>

#include <memory>

class Dialogs;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

class Program {
public:
    // programFolder ends with "/"; artikel.mdb and config.ini lie there.
    Program(const QString& programFolder, Dialogs& dialogs);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window's first show, then the window appears.
    void start();

    TForm1& mainWindow() const { return *main_; }
    TForm2& settingsDialog() const { return *settings_; }
    TForm3& articleEditor() const { return *editor_; }
    TForm4& searchDialog() const { return *search_; }
    TForm5& bulkEditor() const { return *bulk_; }
    TForm6& importDialog() const { return *import_; }

private:
    Dialogs& dialogs_;
    std::unique_ptr<TForm1> main_;
    // Owned by the main window, as its children.
    TForm2* settings_ = nullptr;
    TForm3* editor_ = nullptr;
    TForm4* search_ = nullptr;
    TForm5* bulk_ = nullptr;
    TForm6* import_ = nullptr;
};
