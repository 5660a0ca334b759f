/*
 * Holds the program's single set of links, created on first use.
 */
#include "ui/window_links.h"

namespace zelbor::ui {

WindowLinks& windowLinks()
{
    static WindowLinks links;
    return links;
}

}  // namespace zelbor::ui
