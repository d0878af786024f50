#include "info/about_dialog.h"

#include "core/product.h"

#include "assets/resource.h"
#include "info/about_ids.h"
#include "ui/link_label.h"
#include "info/sys_info.h"
#include "ui/controls.h"

namespace quorvane {

namespace {

using namespace about;

constexpr int kClientWidth = 6135;  // twips
constexpr int kClientHeight = 4215;

// The texts were laid out for this font; in a wider one the builder makes
// the room they need (FitTexts).
constexpr FontChoice kTextFont = {"MS Sans Serif", 8};
constexpr FontChoice kProductFont = {"MS Sans Serif", 8, true};

constexpr auto kText = kSystemText;
// The description's box reaches into the help text's, and the help link
// sits on the help text's last line: neither label paints its background.
constexpr unsigned kOverlaps = kTransparent;

// Rows are in Tab order.
constexpr ControlRow kControls[] = {
    {kOkButton, Kind::Button, "OK", 4680, 120, 1260, 345, 0, kText, kGroupStart, nullptr, &kTextFont},
    {kSystemInfoButton, Kind::Button, "&System Info...", 4680, 600, 1245, 345, 0, kText, kNone, nullptr, &kTextFont},
    {kIcon, Kind::Icon, "", 240, 240, 540, 536, 0, kText, kNone, nullptr, nullptr, IDI_QUORVANE},
    {kProductLabel, Kind::Label, "Quorvane", 960, 240, 3375, 255, 0, kText, kNone, nullptr, &kProductFont},
    {kCopyrightLabel, Kind::Label, "Copyright (C) 2026 Quorvane", 960, 480, 3255, 255, 0, kText, kNone, nullptr,
     &kTextFont},
    {kHomeLink, Kind::Link, kHomeLinkText, 960, 840, 1935, 255, 0, kText, kNone, nullptr, &kTextFont},
    {kTextFrame, Kind::Frame, "", 240, 1080, 5655, 2055, 0, kText, kNone, nullptr, &kTextFont},
    {kHelpLabel, Kind::Label,
     "Whether surfing the web, downloading files, instant messaging, or even FTP, every aspect of internet use is "
     "enhanced with the use of Quorvane.  If for any reason you experience technical difficulties or require "
     "assistance, please consult our extensive documentation at:",
     120, 1080, 5415, 855, kTextFrame, kText, kOverlaps, nullptr, &kTextFont},
    {kDescriptionLabel, Kind::Label,
     "Quorvane carefully tweaks settings in your Windows Registry to acheive the fastest possible data-transfers "
     "for your connection type.  This program is the result of Quorvane's extensive research and testing, "
     "providing the end user with the ultimate ease-of-use and product satisfaction.",
     120, 240, 5415, 975, kTextFrame, kText, kOverlaps, nullptr, &kTextFont},
    {kNoticeLabel, Kind::Label, "", 360, 3240, 5415, 855, 0, kText, kNone, nullptr, &kTextFont},
    {kHelpLink, Kind::Link, kHelpLinkText, 3480, 1660, 2115, 240, kTextFrame, kText, kNone, nullptr, &kTextFont},
};

}  // namespace

AboutDialog::AboutDialog(AboutHost& host, MessageBoxes& messages, ProgramStarter& starter, PageOpener& pages)
    : DialogWindow({&keys_}), host_(host), messages_(messages), starter_(starter), pages_(pages)
{
}

void AboutDialog::Show(HWND owner)
{
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    ShowOver({kCaption, style, kClientWidth, kClientHeight, IDI_QUORVANE}, {owner, kOkButton});
}

void AboutDialog::OnCreate()
{
    LinkLabel::RegisterWindowClass();
    Build(Handle(), kControls);
    // Each opening starts from the design text, so the version is added once.
    const Control product(Item(kProductLabel));
    product.SetText(product.Text() + " " + host_.VersionLabelText());
    const LinkLabel home(Item(kHomeLink));
    const LinkLabel help(Item(kHelpLink));
    home.SetUrl(kHomePage);
    help.SetUrl(kHelpPage);
    for (const LinkLabel& link : {home, help}) link.Connect(pages_, messages_);
    SetDefaultButton(kOkButton);
}

void AboutDialog::OnOkClicked() { Close(); }

void AboutDialog::OnSystemInfoClicked() { StartSysInfo(messages_, Handle(), starter_); }

void AboutDialog::OnCommand(int id, int code)
{
    if (code != BN_CLICKED) return;
    switch (id) {
    case kOkButton:
    case IDCANCEL: OnOkClicked(); break;  // Esc and the close box, like OK
    case kSystemInfoButton: OnSystemInfoClicked(); break;
    }
}

}  // namespace quorvane
