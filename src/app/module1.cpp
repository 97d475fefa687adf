/*
 * Holds the one Module1 instance, made on first call; resetModule1 overwrites it with a fresh one
 * and then sets the edition.
 */
#include "app/module1.h"

#include "app/lookup.h"

namespace app {

Module1::Module1()
{
    for (auto& v : bolGsXzPos) v.assign(32768, false);
    fillChunjie(intChunjie);
}

Module1& m1()
{
    static Module1 instance;
    return instance;
}

void resetModule1(Banben banben)
{
    m1() = Module1();
    m1().intBanben = banben;
}

}  // namespace app
