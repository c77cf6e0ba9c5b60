// The exported entry functions: each forwards to one virtual operation of the handle. Only a
// handle from create_network_mgr may be passed; a null one gives the empty result.
#include "NetworkMgr.h"

clsDorozeNetworkMgrIF *create_network_mgr(int thread_count)
{
    return new clsDorozeNetworkMgr(static_cast<unsigned int>(thread_count));
}

void delete_network_mgr(clsDorozeNetworkMgrIF *handle)
{
    // The interface has no virtual destructor: the object is always the concrete manager.
    delete static_cast<clsDorozeNetworkMgr *>(handle);
}

bool request_command_to_socket(clsDorozeNetworkMgrIF *handle, unsigned long index, NVKeyValueMap &request, void *data,
                               void *second)
{
    return handle ? handle->request_command_to_socket(index, request, data, second) : false;
}

void insert_send_item(clsDorozeNetworkMgrIF *handle, int index, NVKeyValueMap &request, void *data, void *second)
{
    if (handle)
        handle->insert_send_item(index, request, data, second);
}

void delete_socket(clsDorozeNetworkMgrIF *handle, unsigned long index)
{
    if (handle)
        handle->delete_socket(index);
}

bool init_p2p(clsDorozeNetworkMgrIF *handle, const std::string &first, const std::string &second)
{
    return handle ? handle->init_p2p(first, second) : false;
}

void set_process_type(clsDorozeNetworkMgrIF *handle, eProcessType type)
{
    if (handle)
        handle->set_process_type(type);
}

const char *get_version(clsDorozeNetworkMgrIF *handle)
{
    return handle ? handle->get_version() : nullptr;
}

std::shared_ptr<clsDorozeSocketIF> create_sp_socket(unsigned int *handle, int device_id, eSocketType kind,
                                                    eSocketConnectType type)
{
    if (!handle)
        return {};
    return reinterpret_cast<clsDorozeNetworkMgrIF *>(handle)->create_socket(device_id, kind, type);
}

std::shared_ptr<clsDorozeSocketIF> get_sp_socket(unsigned int *handle, unsigned long index)
{
    if (!handle)
        return {};
    return reinterpret_cast<clsDorozeNetworkMgrIF *>(handle)->get_socket(index);
}
