/*
 * Hands each BeginFrame call on to PollAll, holding no state itself.
 */
#include "platform/net/WebRequestSystem.h"

#include "platform/net/WebRequest.h"

namespace eng {

void WebRequestSystem::BeginFrame(World&) { WebRequest::PollAll(); }

}  // namespace eng
