#include "Ledgerix.h"
#include "LedgerixManager.h"
#include "LedgerixTransaction.h"

using Ledgerix::CTransactionCore;

extern "C" {

ILedgerix *CreateLedgerix()
{
    return new Ledgerix::CLedgerixManager();
}

ILedgerixTransaction *CreateDBBasicTransaction(QSharedPointer<ILedgerixConnection> connection)
{
    return new Ledgerix::CLedgerixTransaction(std::move(connection), CTransactionCore::Kind::Deferred);
}

ILedgerixTransaction *CreateDBImmediateTransaction(QSharedPointer<ILedgerixConnection> connection)
{
    return new Ledgerix::CLedgerixTransaction(std::move(connection), CTransactionCore::Kind::Immediate);
}

ILedgerixTransactionGuard *CreateDBBasicTransactionGuard(QSharedPointer<ILedgerixConnection> connection)
{
    return new Ledgerix::CLedgerixTransactionGuard(std::move(connection), CTransactionCore::Kind::Deferred);
}

ILedgerixTransactionGuard *CreateDBImmediateTransactionGuard(QSharedPointer<ILedgerixConnection> connection)
{
    return new Ledgerix::CLedgerixTransactionGuard(std::move(connection), CTransactionCore::Kind::Immediate);
}

} // extern "C"
