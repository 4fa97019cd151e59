/*
 * Checks how a directory on disk becomes a sorted list of entries and how a path becomes a flat
 * list of tree nodes. The listing and tree tests each build their own temporary tree first, then
 * compare names position by position, so the order is tested along with the contents. Errors are
 * read from the listing itself as an errno value.
 */
#include "tv/files/directory_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "temp_tree.h"

namespace tv {
namespace {

// Directory names carry a trailing '/', so comparing these names checks order and kind at once.
std::vector<std::string> Names(const DirectoryListing& listing) {
  std::vector<std::string> names;
  for (const FileEntry& entry : listing.entries) names.push_back(entry.name);
  return names;
}

TEST(DirectoryListing, FilesThenDirectoriesSortedWithParent) {
  TempTree tree;
  tree.Add("b.lsp", "12345");
  tree.Add("A.lsp");
  tree.Add("notes.txt");
  tree.Add("README");
  tree.Add("zeta/");
  tree.Add("Alpha/");
  ASSERT_EQ(::symlink((tree.Path() + "/zeta").c_str(), (tree.Path() + "/link").c_str()), 0);
  // This name matches "*.lsp" but its target does not exist, so both expected lists leave it out,
  // while the link to zeta is listed as a directory.
  ASSERT_EQ(::symlink("/nonexistent/target", (tree.Path() + "/broken.lsp").c_str()), 0);

  DirectoryListing lsp = ListDirectory(tree.Path(), "*.lsp");
  ASSERT_TRUE(lsp.Ok());
  EXPECT_EQ(Names(lsp), (std::vector<std::string>{"A.lsp", "b.lsp", "../", "Alpha/", "link/", "zeta/"}));
  // Index 1 is b.lsp with the five bytes of "12345"; index 2 is "../", the first directory after
  // the files.
  EXPECT_EQ(lsp.entries[1].size, 5u);
  EXPECT_TRUE(lsp.entries[2].directory);

  EXPECT_EQ(Names(ListDirectory(tree.Path(), "*.*")),
            (std::vector<std::string>{"A.lsp", "b.lsp", "notes.txt", "README", "../", "Alpha/", "link/", "zeta/"}));
  // The root has no parent, so "../" must be missing.
  std::vector<std::string> root = Names(ListDirectory("/", "nothing-matches-this"));
  EXPECT_TRUE(std::find(root.begin(), root.end(), "../") == root.end());
}

TEST(DirectoryListing, UnreadableDirectoryReportsTheError) {
  DirectoryListing listing = ListDirectory("/nonexistent/dir", "*");
  EXPECT_FALSE(listing.Ok());
  EXPECT_EQ(listing.systemError, ENOENT);
  TempTree tree;
  tree.Add("file");
  EXPECT_EQ(ListDirectory(tree.Path("file"), "*").systemError, ENOTDIR);
}

TEST(DirectoryListing, TreeFromTheRootDownWithChildren) {
  TempTree tree;
  tree.Add("work/src/");
  tree.Add("work/docs/");
  tree.Add("work/file.lsp");
  DirectoryTree result = BuildDirectoryTree(tree.Path("work"));
  ASSERT_GE(result.nodes.size(), 4u);
  EXPECT_EQ(result.nodes[0].name, "/");
  EXPECT_EQ(result.nodes[0].depth, 0);
  // Counted from the end, because the number of ancestors depends on where the temporary tree
  // lies; the last three nodes are work, docs and src.
  const DirectoryNode& work = result.nodes[result.nodes.size() - 3];
  EXPECT_EQ(work.name, "work");
  EXPECT_TRUE(work.current);
  EXPECT_EQ(work.path, tree.Path("work") + "/");
  EXPECT_EQ(result.nodes[result.nodes.size() - 2].name, "docs");
  EXPECT_EQ(result.nodes.back().name, "src");
  EXPECT_EQ(result.nodes.back().depth, work.depth + 1);
  EXPECT_EQ(result.nodes.back().path, tree.Path("work/src") + "/");
  // The ancestors form a single chain, so index equals depth. With nodes /, tmp, x, work, docs,
  // src the size is 6 and i runs from 1 to 3, stopping before the two siblings.
  for (std::size_t i = 1; i + 2 < result.nodes.size(); ++i) EXPECT_EQ(result.nodes[i].depth, static_cast<int>(i));
}

}  // namespace
}  // namespace tv
