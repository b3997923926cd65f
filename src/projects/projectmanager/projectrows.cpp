/*
 * Fills a widget's tables with their starting rows and maps a kind to its list. Rows of the
 * overview have seven cells, rows of a kind two. The lookup returns a reference, so a model built
 * on it edits the member itself.
 */
#include "projectrows.h"

ProjectRows::ProjectRows()
    : data_all{{1, "A", 3.0, "X", "a", "add", "Alpha"},
               {2, "B", 4.1, "Y", "b", "sub", "Beta"},
               {3, "C", 5.2, "Z", "c", "mul", "Gamma"},
               {4, "D", 6.3, "W", "d", "div", "Delta"}},
      data_forms{{"name 1", "remark 1"}},
      data_reports{{"name 2", "remark 2"}},
      data_programs{{"name 3", "remark 3"}},
      data_tables{{"name 4", "remark 4"}},
      data_queries{{"name 5", "remark 5"}},
      data_images{{"name 6", "remark 6"}},
      data_others{{"name 7", "remark 7"}}
{
}

TableRows &ProjectRows::rows(ProjectKind kind)
{
    switch (kind) {
    case ProjectKind::Forms: return data_forms;
    case ProjectKind::Reports: return data_reports;
    case ProjectKind::Programs: return data_programs;
    case ProjectKind::Tables: return data_tables;
    case ProjectKind::Queries: return data_queries;
    case ProjectKind::Images: return data_images;
    // Leaving the switch here also gives a value outside the enum a valid list.
    case ProjectKind::Others: break;
    }
    return data_others;
}
