#include "content/gsn/page_rules.h"

#include <map>

#include "host/files.h"

namespace {

const RuleRect kYes{"YES", 250, 249, 300, 267};
const RuleRect kNo{"NO", 330, 249, 380, 267};
const RuleRect kOk{"OK", 270, 249, 350, 267};

std::map<std::string, PageRules> make_rules() {
  std::map<std::string, PageRules> r;
  for (const char* n : {"vbe1", "nosound", "gsmember", "ismember", "flmember", "dlmember", "nomember", "tfishc",
                        "nopdata", "nosocket", "noipx", "nonetsrv", "noserver", "svdecln", "srvgone", "notwin",
                        "paused"})
    r[n].kind = PageKind::Notice;
  // The members list shows these two at 10,10.
  for (const char* n : {"gsmember", "nomember"}) r[n].shown_x = r[n].shown_y = 10;
  // The pre-session screen shows the tournament's target-fish notice at 10,10.
  r["tfishc"].shown_x = r["tfishc"].shown_y = 10;
  for (const char* n : {"nomouse", "nocursor"}) r[n].kind = PageKind::KeyOnly;
  // The tackle screen's line and hook pages are listed in the help index too (both
  // programs share the game folder; the Windows keys page is reached from Session keys).
  for (const char* n : {"hplay", "hmenu", "hview", "login", "infohlp", "records", "realism", "nethelp", "advhlp",
                        "pracrule", "singrule", "specrule", "lineset", "hookset"})
    r[n].kind = PageKind::Help;
  r["keys"].kind = PageKind::WindowsHelp;
  for (const char* n : {"exitos", "closesvr", "netleave", "netwarn", "ovrwrite", "mbyesno"})
    r[n] = PageRules{PageKind::YesNo, {kYes, kNo}, {}, {}};
  r["mbyesno"].caller_draws = {{"the title", 178, 157, 460, 175}, {"the three lines", 232, 184, 470, 229}};
  for (const char* n : {"srvstart", "netmsg01", "netmsg02", "netmsg03", "netmsg04", "netmsg05"})
    r[n] = PageRules{PageKind::Panel, {kOk}, {}, {}};
  for (const char* n : {"netsetup", "clisetup"})
    r[n] = PageRules{PageKind::Panel, {{"Cancel", 270, 249, 350, 267}}, {}, {}};
  r["helpidx"] = PageRules{PageKind::Panel,
                           {{"Close", 455, 345, 515, 365}},
                           {},
                           {{"the title list", 138, 151, 494, 339}, {"the scroll bar", 497, 151, 514, 339}}};
  r["tips"] = PageRules{PageKind::Panel,
                        {{"Close", 406, 306, 464, 324}, {"<", 183, 307, 196, 323}, {">", 380, 307, 393, 323}},
                        {},
                        {{"the species' name", 200, 305, 375, 325}, {"the six bars", 280, 175, 449, 291}}};
  r["dispops"] = PageRules{PageKind::Panel, {{"Close", 294, 277, 344, 297}}, {}, {}};
  r["clwait"] = PageRules{PageKind::Panel, {{"Send", 350, 254, 420, 272}, {"Leave", 220, 254, 290, 272}}, {}, {}};
  // The peg fetches write each peg's line and move the progress marker over the page.
  r["netpegin"] = PageRules{PageKind::Panel,
                            {},
                            {},
                            {{"the peg line", 220, 249, 400, 267}, {"the progress marker", 193, 208, 206, 210}}};
  // The end of a network match: pages shown while the game waits (Esc stops it).
  for (const char* n : {"netmcend", "netmsend"}) r[n] = PageRules{PageKind::Panel, {}, {}, {}};
  r["netmsgin"] = PageRules{PageKind::Panel, {{"OK", 280, 254, 350, 272}}, {}, {}};
  r["filesel"] = PageRules{PageKind::Panel,
                           {{"OK", 310, 38, 377, 56}, {"Cancel", 310, 62, 377, 80}},
                           {{"OK", 310, 38, 377, 56}},
                           {{"the title", 5, 3, 300, 20},
                            {"the name field", 23, 42, 147, 53},
                            {"the file list and its bar", 21, 61, 150, 159},
                            {"the folder list and its bar", 171, 61, 300, 159},
                            {"the type box", 20, 180, 152, 197},
                            {"the place button", 170, 180, 302, 197},
                            {"the folder line", 5, 212, 383, 225}},
                           130,
                           100};
  r["msen"] = PageRules{PageKind::Panel,
                        {{"Close", 280, 254, 360, 272}, {"slower", 244, 213, 259, 228}, {"faster", 437, 213, 452, 228}},
                        {},
                        {{"the mouse-speed slider", 262, 212, 432, 227}}};
  r["settings"] =
      PageRules{PageKind::Panel, {{"Close", 275, 275, 345, 295}}, {}, {{"the five sound switches", 150, 145, 300, 280}}};
  // A save that failed: the game writes the message's lines and waits for OK.
  r["savefail"] = PageRules{PageKind::Panel, {kOk}, {}, {{"the message", 130, 180, 510, 244}}};
  // The add-on exchange: the export's progress trough, the import's progress, the record
  // book's question, and the notice of a refused archive with its reason.
  r["archprog"] = PageRules{PageKind::Panel, {}, {}, {{"the progress trough", 182, 208, 460, 220}}};
  r["impprog"] = PageRules{PageKind::Panel, {}, {}, {}};
  r["irecord"] = PageRules{PageKind::Panel,
                           {{"Replace", 193, 195, 446, 212},
                            {"Add totals", 193, 215, 446, 232},
                            {"Take totals", 193, 235, 446, 252},
                            {"Keep totals", 193, 255, 446, 272}},
                           {},
                           {}};
  r["impfail"] = PageRules{PageKind::Panel, {kOk}, {}, {{"the reason", 136, 196, 504, 246}}};
  return r;
}

}  // namespace

const PageRules& page_rules_for(const std::string& file_name) {
  static const std::map<std::string, PageRules> rules = make_rules();
  static const PageRules other;
  std::string base = file_name;
  if (base.size() > 4 && host::iequals(base.substr(base.size() - 4), ".gsn")) base.resize(base.size() - 4);
  for (char& c : base) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  auto it = rules.find(base);
  return it == rules.end() ? other : it->second;
}
