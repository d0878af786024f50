// The "Connection Optimizer" dialog: tab strip, version list and Express tab.
#pragma once

#include "core/registry.h"
#include "ui/messages.h"

#include <windows.h>

#include <string>

namespace quorvane {

// What the dialog needs from the rest of the program.
class Form2Host {
public:
    virtual ~Form2Host() = default;
    virtual int VisibleStrip() = 0;                // tab to open on: 1 Express, 2 Advanced
    virtual void Form2Unloaded() = 0;              // the main window comes back
    virtual void ShowCompletion() = 0;             // after a save that fully succeeded
    virtual void StartSysInfo(HWND owner) = 0;
    virtual long StartCommandLine(const std::string& commandLine, int showCommand) = 0;
};

inline constexpr char kSystemPropertiesCommand[] = "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0";

class Form2 {
public:
    Form2(RegistryStore& store, Form2Host& host, UserMessages& messages);
    ~Form2();
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // Loads the dialog if it is not loaded, then shows and activates it.
    void Show();
    void Unload();
    bool Loaded() const { return window_ != nullptr; }
    HWND Handle() const { return window_; }
    HWND Control(int id) const;

    // Event handlers, named by control and event.
    void TabStrip1_Click();
    void btnNext_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Form_Load();
    void Form_Unload();
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);

    RegistryStore& store_;
    Form2Host& host_;
    UserMessages& messages_;
    HWND window_ = nullptr;
    HWND panels_[2] = {};
    int current_ = 0;  // panel last shown by a tab click; survives reopening
};

}  // namespace quorvane
