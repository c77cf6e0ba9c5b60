#pragma once

// The relay connection kinds written once over their connection base: the same request layers
// as their direct twins, over the relay base.
#include "LoginSocket.h"
#include "SearchSocket.h"
#include "ZoveroSocket.h"

class clsDorozeZoveroLoginSocket final : public clsDorozeLoginSocketT<clsDorozeZoveroSocket>
{
public:
    using clsDorozeLoginSocketT<clsDorozeZoveroSocket>::clsDorozeLoginSocketT;
};

// Kinds 3 and 7; the kind stays as given.
class clsDorozeZoveroSearchSocket final : public clsDorozeSearchSocketT<clsDorozeZoveroSocket>
{
public:
    using clsDorozeSearchSocketT<clsDorozeZoveroSocket>::clsDorozeSearchSocketT;
};
