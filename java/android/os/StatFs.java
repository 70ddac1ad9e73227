package android.os;

import java.io.File;
import java.io.IOException;
import java.nio.file.FileStore;
import java.nio.file.Files;

/**
 * The desktop's figures of the file system that holds a path, in blocks, as the framework asks a phone for
 * them. Counts that do not fit an int are given as the largest int.
 */
public final class StatFs {
    private final long blockSize;
    private final long availableBytes;

    public StatFs(String path) {
        File file = new File(path).getAbsoluteFile();
        while (file.getParentFile() != null && !file.exists()) {
            file = file.getParentFile();
        }
        long size = 4096;
        try {
            FileStore store = Files.getFileStore(file.toPath());
            size = store.getBlockSize();
        } catch (IOException | UnsupportedOperationException failure) {
            size = 4096;
        }
        blockSize = size;
        availableBytes = file.getUsableSpace();
    }

    public int getBlockSize() {
        return (int) Math.min(blockSize, Integer.MAX_VALUE);
    }

    public int getAvailableBlocks() {
        return (int) Math.min(availableBytes / blockSize, Integer.MAX_VALUE);
    }
}
