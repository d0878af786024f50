// The product's web site: every page address and link text comes from this
// one host name.
#pragma once

#define QUORVANE_SITE "www.quorvane.example"

namespace quorvane {

inline constexpr char kHomePage[] = "http://" QUORVANE_SITE;
inline constexpr char kSpeedTestPage[] = "http://" QUORVANE_SITE "/speedtest";
inline constexpr char kHelpPage[] = "http://" QUORVANE_SITE "/help";
inline constexpr char kHomeLinkText[] = QUORVANE_SITE;
inline constexpr char kHelpLinkText[] = QUORVANE_SITE "/help";

}  // namespace quorvane
