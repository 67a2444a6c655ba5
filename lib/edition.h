// Which program is running: the DOS edition ("fishing") or the Windows edition
// ("vadedur"). The program's entry sets it once; shared code that behaves
// differently in the Windows program asks it at run time.
#pragma once

namespace lib {

enum class Edition { Dos, Windows };

void set_edition(Edition e);
Edition edition();
inline bool windows_edition() { return edition() == Edition::Windows; }

}  // namespace lib
