#pragma once

// The relay connection kinds written once over their connection base: the same request layers
// as their direct twins, over the relay base.
#include "AsyncTcpCmdSocket.h"
#include "AsyncTcpEventSocket.h"
#include "AsyncTcpExportSocket.h"
#include "AsyncTcpLiveSocket.h"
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

// One connection per request; the reader closes it after each answer but a keep-alive answer,
// and the next request makes a new look-up.
class clsDorozeZoveroCmdSocket final : public clsDorozeCmdSocketT<clsDorozeZoveroSocket>
{
public:
    using clsDorozeCmdSocketT<clsDorozeZoveroSocket>::clsDorozeCmdSocketT;
};

class clsDorozeZoveroEventSocket final : public clsDorozeEventSocketT<clsDorozeZoveroSocket>
{
public:
    using clsDorozeEventSocketT<clsDorozeZoveroSocket>::clsDorozeEventSocketT;
};

class clsDorozeZoveroExportSocket final : public clsDorozeExportSocketT<clsDorozeZoveroSocket>
{
public:
    using clsDorozeExportSocketT<clsDorozeZoveroSocket>::clsDorozeExportSocketT;
};

// Per channel, each child makes its own look-up with the parent's relay settings.
class clsDorozeZoveroLiveSocket final : public clsDorozeLiveSocketT<clsDorozeZoveroSocket, clsDorozeZoveroLiveSocket>
{
public:
    using clsDorozeLiveSocketT<clsDorozeZoveroSocket, clsDorozeZoveroLiveSocket>::clsDorozeLiveSocketT;
};
