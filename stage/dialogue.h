// Conversations in stage play: opening one, the story script that acts when
// an entry is left, and the boss entrances that run while one is open.
#pragma once

#include <stdint.h>

// Opens the conversation that starts at entry. While another is open (also
// one opened earlier in the same frame) the new one waits and opens as soon
// as the open one has closed, so neither is lost; a stage clear drops the
// waiting ones. Every stage-play opener goes through here.
void OpenConversation(int32_t entry);
int32_t WaitingConversationCount();

// Leaves the entry shown: applies its effect from the story script, or steps
// to the next entry; leaving the closing entry 0 ends the conversation.
void LeaveTalkEntry(int32_t entry);
// Run every frame of an open conversation: a boss that the shown entry waits
// for but that found the object pool full is tried again.
void RetryAwaitedBoss();
// Moves the bosses that make their entrance during a conversation.
void UpdateBossEntrances();
