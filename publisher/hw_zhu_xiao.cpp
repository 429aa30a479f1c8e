/*
 * Registers setZhuXiao by name, as the host's callback needs it.
 */
#include "publisher/hw_zhu_xiao.h"

#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"

FK_COMPONENT(HWZhuXiao)
FK_METHOD_STRING(HWZhuXiao, setZhuXiao)
