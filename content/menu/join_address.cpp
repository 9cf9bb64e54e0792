/*
 * Turns typed text into a host and port, or a message for the player. ParseJoinAddress trims
 * spaces, splits off a port at the last colon, then judges the host as an IPv4 address or a host
 * name by its characters alone. Nothing is looked up here.
 */
#include "content/menu/join_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace menu {
namespace {

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// None when s is not a whole number within [lo, hi].
std::optional<int> Number(const std::string& s, int lo, int hi) {
  int n = 0;
  // Five characters are enough for 65535 and keep the value at 99999 or below, so from_chars
  // cannot overflow the int.
  if (!AllDigits(s) || s.size() > 5) return std::nullopt;
  std::from_chars(s.data(), s.data() + s.size(), n);
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

std::vector<std::string> Split(const std::string& s, char by) {
  // Starting with one empty part keeps empty pieces: "a..b" gives "a", "" and "b", which lets the
  // callers refuse doubled, leading and trailing dots.
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == by) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// Text such as "1.2.3" counts as a failed address here and never gets a second chance as a host
// name.
bool IsIpv4Shaped(const std::string& host) {
  return std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

bool ValidIpv4(const std::string& host) {
  const auto parts = Split(host, '.');
  return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](const std::string& p) {
           // The length limit refuses "0001", whose value alone would pass; "001" is accepted.
           return p.size() <= 3 && Number(p, 0, 255).has_value();
         });
}

bool ValidHostName(const std::string& host) {
  if (host.size() > 253) return false;
  for (const std::string& label : Split(host, '.')) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!std::all_of(label.begin(), label.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; }))
      return false;
  }
  return true;
}

}  // namespace

std::optional<JoinAddress> ParseJoinAddress(const std::string& typed, std::string& error) {
  const auto first = typed.find_first_not_of(' ');
  const std::string text = first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  if (text.empty()) {
    error = "Type the host's address, like 192.168.1.20 or 192.168.1.20:7777.";
    return std::nullopt;
  }
  JoinAddress a;
  a.host = text;
  // With "a:b:80" the port is 80 and the host "a:b", which ValidHostName then refuses for its
  // colon.
  if (const auto colon = text.rfind(':'); colon != std::string::npos) {
    a.host = text.substr(0, colon);
    const auto port = Number(text.substr(colon + 1), 1, 65535);
    if (!port) {
      error = "\"" + text + "\" needs a port from 1 to 65535 after the colon.";
      return std::nullopt;
    }
    a.port = *port;
  }
  if (a.host.empty()) {
    error = "Type the host's address before the colon.";
    return std::nullopt;
  }
  const bool ok = IsIpv4Shaped(a.host) ? ValidIpv4(a.host) : ValidHostName(a.host);
  if (!ok) {
    error = IsIpv4Shaped(a.host) ? "\"" + a.host + "\" is not an address: it is four numbers from 0 to 255 with dots between."
                                 : "\"" + a.host + "\" is not an address or a host name.";
    return std::nullopt;
  }
  return a;
}

}  // namespace menu
