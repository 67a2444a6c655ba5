// The "Export options" window's selection lists, each run until Close and then written
// into its row of the window as a summary ("2 baits selected to export").
#pragma once

void export_select_members();
void export_select_venues();
void export_select_floats();
void export_select_ledgers();
void export_select_baits();
void export_select_fish();
